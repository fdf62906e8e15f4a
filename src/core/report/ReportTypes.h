#pragma once

#include <QString>
#include <QVector>

namespace bedrent::report {

enum class Align { Left, Center, Right };

// The pens of printed frames and rules.
enum class PenStyle { None, Solid, Dashed, DashDotDot };

// The bands of a printed document, top to bottom. PageFooter holds the page numbers; Copy is
// the whole content of one copy.
enum class Band { Title, Header, ColumnHeads, Detail, Summary, Footer, PageFooter, Copy };
inline constexpr int BandCount = 8;

// One printed line of free text; text with line breaks prints as several lines and long lines
// wrap at the content width.
struct TextLine
{
    QString text;
    double pointSize = 0; // 0: the report's size for the band
    bool bold = false;
    Align align = Align::Left;
};

// A label and its value printed together, "帐单号：" + "KD202403050001".
struct Field
{
    QString label;
    QString value;
    int span = 1; // field columns taken
};

// One line of an item band (title, header, footer): free text, a line of fields, or a rule.
struct ReportItem
{
    enum class Kind { Text, Fields, Rule };
    Kind kind = Kind::Text;
    TextLine text;
    QVector<Field> fields;
    PenStyle pen = PenStyle::None;
};

} // namespace bedrent::report

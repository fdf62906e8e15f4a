#pragma once

#include "core/report/ReportTypes.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVector>

namespace bedrent::report {

// One page of a laid-out report: what is drawn where, in millimetres from the paper's corner.
struct PageLayout
{
    struct Text
    {
        QRectF rect;
        QString text;
        double points = 10;
        bool bold = false;
        Align align = Align::Left;
        Band band = Band::Header;
        // The value this text is (a line of): the item of a title, header or footer band and
        // its field, or the detail row and the column; -1 where none applies. A value wrapped
        // over several lines gives several texts with the same place.
        int row = -1;
        int column = -1;
        int copy = 0; // which copy of a multi-copy page
    };
    struct Line
    {
        QLineF line;
        PenStyle pen = PenStyle::Solid;
        double widthMm = 0.2;
    };
    struct Box
    {
        QRectF rect;
        PenStyle pen = PenStyle::Solid;
        double widthMm = 0.2;
        Band band = Band::Header;
    };

    QSizeF sizeMm;
    QVector<Text> texts;
    QVector<Line> lines;
    QVector<Box> boxes;
    int firstRow = 0; // detail rows first..first+rowCount-1 are on this page
    int rowCount = 0;
    bool columnHeads = false;
    bool summary = false;
    double contentBottomMm = 0; // lowest point drawn above the bottom margin area
    bool overflow = false;      // content did not fit on fixed-size paper and is cut off

    // The texts drawn in one band, top to bottom.
    QStringList textsOf(Band band) const;
};

} // namespace bedrent::report

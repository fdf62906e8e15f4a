#pragma once

#include <QSizeF>

namespace bedrent::report {

// The paper a document is printed on, in millimetres, always portrait-fed.
class PageFormat
{
public:
    enum class Kind { A4Portrait, A4Landscape, HalfA4, Roll58 };

    static PageFormat a4() { return PageFormat(Kind::A4Portrait); }
    static PageFormat a4Landscape() { return PageFormat(Kind::A4Landscape); }
    // 210 × 148.5 mm; with copies > 1 the content is printed that many times, one above the other.
    static PageFormat halfA4(int copies = 1);
    // 58 mm roll paper cut at a fixed length.
    static PageFormat roll58(double heightMm);
    // 58 mm roll paper whose length follows the detail rows: baseMm + perRowMm × rows, and
    // longer where rows wrapped onto more lines (see ReportLayout).
    static PageFormat roll58PerRow(double baseMm, double perRowMm);

    Kind kind() const { return m_kind; }
    bool isRoll() const { return m_kind == Kind::Roll58; }
    int copies() const { return m_copies; }
    // Roll paper cut below what is printed rather than at a fixed length.
    bool lengthFollowsContent() const { return m_kind == Kind::Roll58 && m_perRowMm > 0; }
    // The page size for a document with `rows` detail rows.
    QSizeF sizeMm(int rows = 0) const;

private:
    explicit PageFormat(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    int m_copies = 1;
    double m_heightMm = 0;
    double m_perRowMm = 0;
};

} // namespace bedrent::report

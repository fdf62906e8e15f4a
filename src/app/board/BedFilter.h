#pragma once

#include <QString>

namespace bedrent {

// Which beds the board lists; the filter entries of the "显示全部" button.
class BedFilter
{
public:
    enum Kind { Available, Occupied, OutOfService, Cleaning, All };

    constexpr BedFilter(Kind kind = All) : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    // "显示可供", "显示占用", "显示停用", "显示清理", "显示全部": the entry and the button caption.
    QString caption() const;
    // Whether a bed of this `状态` stays on the board.
    bool passes(const QString &status) const;
    bool operator==(const BedFilter &o) const { return m_kind == o.m_kind; }

private:
    Kind m_kind;
};

} // namespace bedrent

#pragma once

#include "rental/CheckInService.h"

namespace bedrent::test {

// A walk-in check-in of `bed` as the window fills it: 王小明 on 3楼 at 30.00 with 200.00 deposit.
inline CheckInEntry walkInEntry(const QString &bed)
{
    return {.bed = bed,
            .type = QStringLiteral("普通床"),
            .customer = QStringLiteral("王小明"),
            .phone = QStringLiteral("13800000000"),
            .floor = QStringLiteral("3楼"),
            .ward = QStringLiteral("12"),
            .price = QStringLiteral("30.00"),
            .deposit = QStringLiteral("200.00"),
            .remark = QString()};
}

} // namespace bedrent::test

#pragma once

#include "common/RentalRows.h"
#include "core/BedStatus.h"
#include "core/PasswordHash.h"
#include "stock/StockDocumentRows.h"

namespace bedrent::test {

// A ward's desk as the random and the forced-fault tests begin it: beds A01–A06 (普通床, 80.00)
// and B01–B04 (陪护床, 45.50), all free on 3楼; towels (A01) and toothbrushes (B01) bought in,
// the service F01 not; and an operator who may sign discounts and take over the till.
namespace desk {

inline const QString Signer = QStringLiteral("李四");
inline const QString SignerPassword = QStringLiteral("lisi");

inline QStringList beds()
{
    QStringList out;
    for (int i = 1; i <= 6; ++i)
        out << QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 4; ++i)
        out << QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

inline void seed(Database &db)
{
    RentalRows rows(db);
    rows.addType(QStringLiteral("01"), QStringLiteral("普通床"));
    rows.addType(QStringLiteral("02"), QStringLiteral("陪护床"));
    rows.addFloor(QStringLiteral("01"), QStringLiteral("3楼"));
    for (const QString &bed : beds()) {
        const bool a = bed.startsWith(u'A');
        rows.addBed(bed, a ? QStringLiteral("普通床") : QStringLiteral("陪护床"), bedstatus::Free,
                    a ? Money::fromYuan(80) : Money::fromCents(4550));
    }
    addStockItems(db, {Towel, Toothbrush, NursingCare});
    db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:mm)"),
            {{"czry", Signer}, {"mm", PasswordHash::hash(SignerPassword)}});
}

} // namespace desk
} // namespace bedrent::test

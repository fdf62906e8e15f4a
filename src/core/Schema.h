#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace bedrent::schema {

// Declared kinds of columns; the data layer reads values back by these names.
// TEXT, LONGTEXT (memo), INTEGER, COUNTER (auto-increment key), CURRENCY, NUMBER,
// DATETIME, DATE, YESNO.
struct Column
{
    QString name;
    QString type;
};

struct Table
{
    QString name;
    QVector<Column> columns;
};

// Every table of the data file, columns in their stated order.
const QVector<Table> &tables();
// "create table [..] (...)" for one table.
QString createStatement(const Table &table);
// A table that holds one window's rows between two of its clicks, or a report's last run: on a
// server each connection has its own.
bool isWorkTable(const QString &name);
// Indexes and declared uniqueness, run after the tables are created.
QStringList indexStatements();

// The triggers that refuse any change or deletion of a `资金流水` row, in this engine's form.
// `lift` lets the clean-up empty the table inside its transaction; `create` puts the guard back.
struct LedgerGuard
{
    QStringList create;
    QStringList lift;
};
// The triggers that refuse any change of a ledger row, in the server's form or the file's.
LedgerGuard ledgerGuard(bool server = false);
// The settled lines by item and bed, with the booking time and every figure the cost analysis and
// the rental statistics sum: those read this index alone, not the lines' rows.
inline const QString SettledLineSums =
    QStringLiteral("ix_结帐清单_项目编码_出租编号_入帐时间_消费数量_应收金额_项目单价_打折比例");
// The settled lines by booking time: a short span's lines are found through it.
inline const QString SettledLinesByBookingTime = QStringLiteral("ix_结帐清单_入帐时间");

} // namespace bedrent::schema

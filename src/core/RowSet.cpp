/*
 * Gives typed access to fetched cells: each named getter finds the cell through value and hands it
 * to the matching function in values. Those functions settle what null and loosely typed data
 * become, so callers get zero, false, empty text or an invalid date for null instead of an error.
 * Money and quantity share the scale of 10000, which lets one turn into the other by copying
 * units. Text that does not parse and floating-point input are refused for both.
 */
#include "core/RowSet.h"

#include "core/DbError.h"

namespace bedrent {

// The reference points into this RowSet and must not outlive it. The row is not checked here, so
// callers keep it below rowCount.
const QVariant &RowSet::value(int row, const QString &column) const
{
    // The parameter hides the member function of the same name, hence this->.
    const int c = this->column(column);
    if (c < 0)
        throw DbError(QStringLiteral("没有列 %1").arg(column));
    return m_rows.at(row).at(c);
}

QString RowSet::text(int row, const QString &column) const { return values::toText(value(row, column)); }
Money RowSet::money(int row, const QString &column) const { return values::toMoney(value(row, column)); }
Quantity RowSet::quantity(int row, const QString &column) const { return values::toQuantity(value(row, column)); }
qint64 RowSet::integer(int row, const QString &column) const { return values::toInteger(value(row, column)); }
bool RowSet::boolean(int row, const QString &column) const { return values::toBool(value(row, column)); }
QDateTime RowSet::dateTime(int row, const QString &column) const { return values::toDateTime(value(row, column)); }
QDate RowSet::date(int row, const QString &column) const { return values::toDate(value(row, column)); }

namespace values {

QString toText(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Amounts come out rounded to cents, half to even: 450 units (0.045) reads "0.04". Use toMoney
    // where the exact value matters.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toString();
    if (v.metaType() == QMetaType::fromType<Quantity>())
        return v.value<Quantity>().toString();
    return v.toString();
}

Money toMoney(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    if (v.metaType() == QMetaType::fromType<Quantity>())
        return Money::fromUnits(v.value<Quantity>().units());
    if (v.metaType().id() == QMetaType::QString) {
        if (auto m = Money::parse(v.toString()))
            return *m;
        throw DbError(QStringLiteral("“%1”不是有效的金额").arg(v.toString()));
    }
    // A raw integer is a stored amount in ten-thousandths (an aggregate over a currency column);
    // a floating-point one has lost its exact value.
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        throw DbError(QStringLiteral("数据文件中的金额不是精确的数值"), 20); // SQLITE_MISMATCH
    return Money::fromUnits(v.toLongLong());
}

Quantity toQuantity(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Quantity>())
        return v.value<Quantity>();
    if (v.metaType() == QMetaType::fromType<Money>())
        return Quantity::fromUnits(v.value<Money>().units());
    if (v.metaType().id() == QMetaType::QString) {
        if (auto q = Quantity::parse(v.toString()))
            return *q;
        throw DbError(QStringLiteral("“%1”不是有效的数量").arg(v.toString()));
    }
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        throw DbError(QStringLiteral("数据文件中的数量不是精确的数值"), 20); // SQLITE_MISMATCH
    // As with money, a raw integer is already scaled: 25000 means 2.5, not 25000 pieces.
    return Quantity::fromUnits(v.toLongLong());
}

qint64 toInteger(const QVariant &v)
{
    if (v.isNull())
        return 0;
    // Integer division drops the fraction toward zero, so 2.5 (25000 units) gives 2 and -0.5 gives
    // 0.
    if (v.metaType() == QMetaType::fromType<Quantity>())
        return v.value<Quantity>().units() / Quantity::Scale;
    return v.toLongLong();
}

bool toBool(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    return v.toLongLong() != 0;
}

QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString();
    QDateTime t = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Text that is not a full date and time is retried on its first ten characters as a date at
    // midnight. If that fails as well, the result is invalid and nothing is thrown.
    if (!t.isValid())
        t = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return t;
}

QDate toDate(const QVariant &v)
{
    return toDateTime(v).date();
}

QString display(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    // Money and quantities end up here, so an amount shows two decimals and a quantity its
    // shortest exact text.
    default:
        return toText(v);
    }
}

} // namespace values
} // namespace bedrent

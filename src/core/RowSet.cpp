#include "core/RowSet.h"

#include "core/DbError.h"

#include <QHash>
#include <QTimeZone>
#include <limits>
#include <optional>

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

namespace {

constexpr qint64 EpochDay = 2440588; // the Julian day of 1970-01-01

// The texts the data file holds: "yyyy-MM-dd HH:mm:ss", or a bare "yyyy-MM-dd".
bool readDigits(QStringView s, int from, int count, int &value)
{
    value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// The day and the second of the day a stored text names; false for any other text.
bool splitStored(QStringView s, QDate &date, int &second)
{
    int y, mo, d, h = 0, mi = 0, sec = 0;
    const bool dateOnly = s.size() == 10;
    if (!dateOnly && (s.size() != 19 || s[10] != u' ' || s[13] != u':' || s[16] != u':'))
        return false;
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-' || !readDigits(s, 0, 4, y) || !readDigits(s, 5, 2, mo)
        || !readDigits(s, 8, 2, d))
        return false;
    if (!dateOnly && (!readDigits(s, 11, 2, h) || !readDigits(s, 14, 2, mi) || !readDigits(s, 17, 2, sec)))
        return false;
    date = QDate(y, mo, d);
    second = (h * 60 + mi) * 60 + sec;
    return y > 0 && date.isValid() && h < 24 && mi < 60 && sec < 60;
}

qint64 localOffsetAt(qint64 utc)
{
    return QDateTime::fromSecsSinceEpoch(utc, Qt::LocalTime).offsetFromUtc();
}

// UTC seconds [from, to) in which the local clock keeps one offset from UTC.
struct OffsetSpan
{
    qint64 from;
    qint64 to;
    int offset;
};

// The span of the system zone's offset at `utc`, or none when the zone's own rules and the
// system's local time disagree at either end of it.
std::optional<OffsetSpan> spanAround(qint64 utc)
{
    thread_local const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return std::nullopt;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(utc, Qt::UTC);
    OffsetSpan span{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), zone.offsetFromUtc(at)};
    if (zone.hasTransitions()) {
        if (const QTimeZone::OffsetData before = zone.previousTransition(at.addSecs(1)); before.atUtc.isValid())
            span.from = before.atUtc.toSecsSinceEpoch();
        if (const QTimeZone::OffsetData after = zone.nextTransition(at); after.atUtc.isValid())
            span.to = after.atUtc.toSecsSinceEpoch();
    }
    if (span.from > utc || span.to <= utc || localOffsetAt(utc) != span.offset)
        return std::nullopt;
    if (span.from != std::numeric_limits<qint64>::min() && localOffsetAt(span.from) != span.offset)
        return std::nullopt;
    if (span.to != std::numeric_limits<qint64>::max() && localOffsetAt(span.to - 1) != span.offset)
        return std::nullopt;
    return span;
}

// The one offset from UTC that every local second of `day` has, or none when the day has a
// change of offset (a daylight-saving day). The engine's local-time conversion asks the system
// for its zone on every value; a day's offset asked once serves all the values of that day, and
// the days between two changes of offset are known from one reading of the zone's changes.
std::optional<int> steadyOffset(QDate day)
{
    thread_local QHash<qint64, std::optional<int>> known;
    thread_local std::optional<OffsetSpan> span;
    // Rows come mostly in time order: the day before is asked again most often.
    thread_local qint64 lastDay = std::numeric_limits<qint64>::min();
    thread_local std::optional<int> lastOffset;
    const qint64 jd = day.toJulianDay();
    if (jd == lastDay)
        return lastOffset;
    lastDay = jd;
    const qint64 midnight = (jd - EpochDay) * 86400; // wall clock, as seconds
    // From the last second of the day before to the first of the day after, as the check below.
    const auto covers = [midnight](const OffsetSpan &s) {
        return midnight - s.offset - 1 >= s.from && midnight + 86400 - s.offset < s.to;
    };
    if (span && covers(*span))
        return lastOffset = span->offset;
    const auto it = known.constFind(jd);
    if (it != known.constEnd())
        return lastOffset = *it;
    const int noon = QDateTime(day, QTime(12, 0)).offsetFromUtc();
    std::optional<int> steady;
    if (localOffsetAt(midnight - noon - 1) == noon && localOffsetAt(midnight + 86400 - noon) == noon) {
        steady = noon;
        if (const auto around = spanAround(midnight + 43200 - noon); around && covers(*around))
            span = around;
    }
    known.insert(jd, steady);
    return lastOffset = steady;
}

QDateTime parsedLocally(const QString &s)
{
    QDateTime t = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return t;
}

// The same instant and wall clock as the system's local time gives; on a day without a change
// of offset it carries that day's fixed offset, so no zone lookup runs per value.
QDateTime fromStored(const QString &s)
{
    QDate date;
    int second;
    if (splitStored(s, date, second)) {
        if (const std::optional<int> offset = steadyOffset(date)) {
            const qint64 local = (date.toJulianDay() - EpochDay) * 86400 + second;
            return QDateTime::fromSecsSinceEpoch(local - *offset, Qt::OffsetFromUTC, *offset);
        }
    }
    return parsedLocally(s);
}

} // namespace

QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString:
        return fromStored(*static_cast<const QString *>(v.constData()));
    default:
        return fromStored(v.toString());
    }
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

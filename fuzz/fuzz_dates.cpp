// Stored dates and date-times: the fast reader agrees with Qt's own reading of the text in local
// time (instant and wall clock) wherever Qt takes it, and a value it takes shows as its text again.
// Half the inputs are built from fields so that valid texts of every year and second come often.
#include "FuzzCommon.h"

#include "core/RowSet.h"

#include <QTimeZone>

using namespace bedrent;

namespace {

const QString Format = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString show(const QString &s, const QDateTime &got, const QDateTime &want)
{
    return QStringLiteral("text \"%1\" read %2 (%3) Qt %4 (%5) zone %6")
        .arg(s, got.toString(Qt::ISODate))
        .arg(got.toMSecsSinceEpoch())
        .arg(want.toString(Qt::ISODate))
        .arg(want.toMSecsSinceEpoch())
        .arg(QString::fromUtf8(qgetenv("TZ")));
}

QString built(fuzz::Input &in)
{
    const int year = (in.byte() << 8 | in.byte()) % 10000;
    const int month = in.below(14);
    const int day = in.below(33);
    const int form = in.below(4);
    QString s = QStringLiteral("%1-%2-%3").arg(year, 4, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0')).arg(day, 2, 10, QChar(u'0'));
    if (form == 0)
        return s;
    const int hour = in.below(25);
    const int minute = in.below(61);
    const int second = in.below(61);
    return s + QStringLiteral(" %1:%2:%3").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0')).arg(second, 2, 10, QChar(u'0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const QString s = in.byte() & 1 ? built(in) : in.rest();

    const QDateTime got = values::toDateTime(QVariant(s));
    FUZZ_CHECK(values::toDate(QVariant(s)) == got.date(), show(s, got, got));

    const QDateTime qt = QDateTime::fromString(s, Format);
    if (qt.isValid()) {
        FUZZ_CHECK(got.isValid(), show(s, got, qt));
        FUZZ_CHECK(got.toMSecsSinceEpoch() == qt.toMSecsSinceEpoch(), show(s, got, qt));
        FUZZ_CHECK(got.date() == qt.date() && got.time() == qt.time(), show(s, got, qt));
        // A wall clock the zone has shows as the text it was read from.
        if (qt.toString(Format) == s)
            FUZZ_CHECK(values::display(QVariant(got)) == s, show(s, got, qt));
    }
    if (s.size() == 10) {
        const QDate day = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
        if (day.isValid()) {
            const QDateTime midnight(day, QTime(0, 0));
            FUZZ_CHECK(got.toMSecsSinceEpoch() == midnight.toMSecsSinceEpoch(), show(s, got, midnight));
            FUZZ_CHECK(got.date() == day && got.time() == midnight.time(), show(s, got, midnight));
        }
    }
    // The same text as another kind of value reads the same.
    const QDateTime viaBytes = values::toDateTime(QVariant(s.toUtf8()));
    FUZZ_CHECK(viaBytes == got && viaBytes.isValid() == got.isValid(), show(s, viaBytes, got));
    return 0;
}

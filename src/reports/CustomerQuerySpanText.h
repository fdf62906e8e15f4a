#pragma once

#include <QDateTime>
#include <QString>

namespace bedrent {

// A queried span as the printed lists head it: "yyyy-mm-dd hh:nn:ss 至 yyyy-mm-dd hh:nn:ss".
inline QString spanText(const QDateTime &from, const QDateTime &to)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return from.toString(format) + QStringLiteral(" 至 ") + to.toString(format);
}

} // namespace bedrent

#pragma once

#include "core/Database.h"

#include <QDateTime>

namespace bedrent {

// The bounds of a queried span as the business queries bind them, :time1 and :time2.
inline Params spanParams(const QDateTime &from, const QDateTime &to)
{
    return {{QStringLiteral("time1"), from}, {QStringLiteral("time2"), to}};
}

} // namespace bedrent

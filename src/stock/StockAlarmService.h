#pragma once

#include "core/RowSet.h"

namespace bedrent {

class Database;

// The stock items with their alarm levels, for the stock-alarm window.
class StockAlarmService
{
public:
    explicit StockAlarmService(Database &db) : m_db(db) {}

    // Every stock item by code, or with `alarmOnly` those in alarm: `项目编码`, `项目名称`, `单位`,
    // `当前库存`, `报警库存`, `单位成本`, `库存总额` (stock × unit cost to the cent), `项目类别`.
    RowSet items(bool alarmOnly);

    // An item is in alarm when its stock has fallen to or below its alarm level.
    static bool inAlarm(const RowSet &rows, int row);

private:
    Database &m_db;
};

} // namespace bedrent

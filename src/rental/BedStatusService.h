#pragma once

#include "core/Refusal.h"

#include <QString>
#include <optional>

namespace bedrent {

class Database;

// A bed that is not rented switched between "空闲", "停用" and "清理", or checked as free
// before an individual check-in starts on it.
class BedStatusService
{
public:
    // The message every refusal of a rented (or, for "变为占用", not free) bed gets.
    static const QString Refused; // "没有可寄托的主单，不能改变其状态！"
    // The window's only inputs are buttons: refusals concern no field.
    enum class Field { None };
    using Refusal = bedrent::Refusal<Field>;

    explicit BedStatusService(Database &db) : m_db(db) {}

    // `房间`.`状态` of the bed; empty when no bed has the number.
    QString status(const QString &bed);
    // Sets the bed to "空闲", "停用" or "清理"; refused (an exclamation with Refused) while it
    // is "已租" or "团体". Empty when done.
    Outcome<void, Field> change(const QString &bed, const QString &status);
    // Refused (with Refused) unless the bed is "空闲".
    Outcome<void, Field> checkFree(const QString &bed);

private:
    Database &m_db;
};

} // namespace bedrent

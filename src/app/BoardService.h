#pragma once

#include "core/Refusal.h"

#include "core/NoSuchRow.h"
#include "core/Money.h"
#include "core/RowSet.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace bedrent {

class Database;

// One bed of the board as `房间` holds it.
struct BoardBed
{
    QString number; // 出租编号, the caption of its icon
    QString type;   // 类别
    QString status; // 状态
    Money price;    // 单价, the preset rent per day
};

// The open rental of a bed (`客房入住单`), as far as the board shows it.
struct BoardRental
{
    QString bill;     // 帐单号
    QString customer; // 顾客姓名
    QString phone;    // 联系电话
    QString ward;     // 病房位置
    QDateTime start;  // 出租时间
    Money price;      // 单价 agreed for this rental
    Money deposit;    // 押金总额
    Money consumed;   // 消费金额, the bed's consumption total
};

// The reads behind the bed board: types, beds, the selected bed's rental and consumption lines,
// and the hover hints.
class BoardService
{
public:
    // Passed as bill and bed to show the consumption grid without rows.

    // What a command needs of the selected bed.
    enum class BedNeed { Nothing, AnyStatus, Free, Occupied };

    explicit BoardService(Database &db) : m_db(db) {}

    // The bed a command acts on: refused with `chooseFirst` when none is selected, or when its
    // status, read afresh, is not what the command needs (another window may have changed it).
    // Empty for a command that needs no bed.
    Outcome<QString> commandBed(const QString &selected, BedNeed need, const QString &chooseFirst);

    // Rental type names in stored order.
    QStringList types();
    // The beds of one type in ascending order of bed number.
    QVector<BoardBed> beds(const QString &type);
    std::optional<BoardBed> bed(const QString &number);
    // A bed's status read afresh; empty when the number is not in `房间`.
    QString status(const QString &number);
    // The open rental of the selected bed, in one read; nothing when it has none.
    std::optional<BoardRental> openRental(const QString &bed);
    // The consumption grid's lines of a bill and bed (with NoSuchRow: the columns, no rows).
    RowSet consumption(const QString &bill, const QString &bed);
    // Hover texts of the rented and group beds of a type that have an open rental, by bed
    // number; one query for the whole tab.
    QHash<QString, QString> hints(const QString &type);

    // "49小时5分": whole minutes between the start and now, either way round.
    static QString elapsedText(const QDateTime &start, const QDateTime &now);
    static QString hintText(const QString &customer, const QString &phone, const QString &ward);

private:
    Database &m_db;
};

} // namespace bedrent

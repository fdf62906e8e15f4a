#pragma once

#include "core/DayRange.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Refusal.h"
#include "core/RowSet.h"
#include "core/TypedNumber.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

class Database;

// The service sales (`护理业务`): nursing attendants by the day ("护工"), maternity matrons
// ("月嫂") and lactation services ("催乳"), each with the commission of the staff member who
// serves. They stand apart from the rental bills.
class NursingSalesService
{
public:
    // The input of the entry dialogs a refusal is about.
    enum class Field { None, StartDate, EndDate, Customer, Price, Days, Amount };
    using Refusal = bedrent::Refusal<Field>;

    static const QString Attendant; // "护工"
    static const QString Matron;    // "月嫂"
    static const QString Lactation; // "催乳"
    // The three kinds in the order the desk offers them.
    static QStringList kinds();

    // Prices and totals: two decimals, never negative, an empty box is 0.
    static constexpr TypedRule AmountRule{2, false, true};
    // Days: digits and a point only; an empty box means one day.
    static constexpr TypedRule DaysRule{4, false, false};

    // One stored sale.
    struct Sale
    {
        qint64 id = 0;     // `编号`
        QString kind;      // `业务名称`
        QDate start;       // `起始日期`
        QDate end;         // `终止日期`, null while a "护工" service is still running
        QString customer;
        QString phone;
        Money price;       // per day for "护工", the service's price otherwise
        Quantity days;     // `天数/次数`
        Money total;       // `总金额`
        QString staff;     // `服务人员`
        Money commission;  // `提成金额`
        QString note;      // `备注`
        bool isOpen() const { return end.isNull(); }
    };

    // What the "护工" dialog shows of a stored sale: an open one runs to `today`.
    struct AttendantFigures
    {
        QDate end;
        Quantity days;
        Money total;
    };

    // A "护工" sale as typed in its dialog (texts untrimmed, amounts as typed). Its total is no
    // input: it is the price times the days.
    struct AttendantEntry
    {
        QDate start;
        QDate end; // ignored when adding
        QString customer;
        QString phone;
        QString price;
        QString days; // ignored when adding
        QString staff;
        QString note;
    };

    // A "月嫂" or "催乳" sale as typed in its dialog.
    struct ServiceEntry
    {
        QString kind;
        QDate date;
        QString customer;
        QString phone;
        QString amount;
        QString staff;
        QString note;
    };

    explicit NursingSalesService(Database &db) : m_db(db) {}

    // Every sale whose start date lies in `range`, both ends included, newest `编号` first; the
    // columns in stored order.
    RowSet sales(const DayRange &range);
    // The key (`编号`) of a row of the sales.
    static qint64 idAt(const RowSet &sales, int row);
    std::optional<Sale> sale(qint64 id);

    // Whole days from `start` to `end` with both counted: a service begun and ended on one day is 1.
    static Quantity daysBetween(const QDate &start, const QDate &end);
    // Price × days, to the cent with halves to the even neighbour.
    static Money totalOf(Money price, const Quantity &days);
    // What the "护工" dialog shows: the stored end, days and total of a closed sale; for an open
    // one today's end, the days to today and their total.
    static AttendantFigures attendantFigures(const Sale &sale, const QDate &today);

    // Records a "护工" sale open-ended: no end date, no days, total or commission yet.
    Outcome<qint64, Field> addAttendant(const AttendantEntry &entry);
    // Records a "月嫂" or "催乳" sale, complete, with the kind's current commission.
    Outcome<qint64, Field> addService(const ServiceEntry &entry);
    // Stores a "护工" sale with its end date and days; its total is the price times the days
    // stored and its commission is worked out anew from the current per-day rate, whatever the
    // dialog last showed. Gives the commission stored.
    Outcome<Money, Field> modifyAttendant(qint64 id, const AttendantEntry &entry);
    // Stores a "月嫂" or "催乳" sale; its commission stays as it was recorded.
    Outcome<void, Field> modifyService(qint64 id, const ServiceEntry &entry);

    // Why `operatorName` may not delete sales (anyone but the super user), nothing when he may.
    static Outcome<void, Field> deletionRefusal(const QString &operatorName);
    // Deletes one sale for `operatorName`, refused as deletionRefusal() says.
    Outcome<void, Field> remove(const QString &operatorName, qint64 id);

private:
    Database &m_db;
};

} // namespace bedrent

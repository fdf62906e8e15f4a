#pragma once

#include "core/StepHook.h"
#include "cashier/CheckoutBill.h"
#include "cashier/CheckoutReceiptData.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bedrent {

class Database;

// Checkout of a whole bill: opening it for the cashier window (normal or hung-bill mode), line
// discounts, the payment check, and settlement, direct or combined, each in one transaction.
class CheckoutService
{
public:
    // The input a refusal puts the focus in.
    enum class Field { None, CustomerPays, Ratio, Cash, Card, CardNumber };
    using Refusal = bedrent::Refusal<Field>;
    // The writes of a settlement in their order; a test hook runs after each.
    enum class Step { Number, Record, Line, Beds, OpenRows, HungRecord, HungLines };

    // What the cashier window holds besides the bill when "直接结帐" is pressed.
    struct Entry
    {
        CheckoutBill::Special special = CheckoutBill::Special::None;
        QString customerPays; // as typed
        QString remark;
    };
    // What the combined-payment window holds when "确定" is pressed.
    struct CombinedEntry
    {
        bool cashTicked = false;
        bool cardTicked = false;
        QString cash;       // as typed
        QString card;       // as typed
        QString cardNumber;
        QString remark;
    };
    // A finished settlement.
    struct Settled
    {
        QString number;     // the ZD number written or updated
        QStringList freed;  // beds set free, for their board icons
    };

    static constexpr TypedRule PayRule{2, false, true};
    static const QString NoCardNumber;        // "*": `信用卡号` of a direct settlement
    static const QString MainWarehouse;       // "主仓库"
    static const QString CombinedNotNeeded;   // "押金已足够支付消费金额，不用采取联合结帐！"

    explicit CheckoutService(Database &db) : m_db(db) {}

    // The open bill of `bed` in normal mode, its lines copied into `临时结帐单`; nothing when the
    // bed has no open rental record.
    std::optional<CheckoutBill> open(const QString &bed);
    // The hung bill `number` in hung-bill mode, its lines copied into `临时结帐单`; nothing when
    // no bill with that number is hung.
    std::optional<CheckoutBill> openHung(const QString &number);

    // "打折" on line `index`: false, with nothing changed, for an empty ratio; a ratio over 1 or
    // not a number is refused. Changes the bill and the work table only.
    Outcome<bool, Field> discountLine(CheckoutBill &bill, int index, const QString &ratio);

    // Change shown beside "找零：" for what is typed; nothing while the text is no amount.
    static std::optional<Money> change(const CheckoutBill &bill, CheckoutBill::Special special, const QString &pays);
    // The amount to collect as shown: 0 while a special settlement is ticked.
    static Money shownToCollect(const CheckoutBill &bill, CheckoutBill::Special special);
    // The payment check of "直接结帐"; nothing when it may settle.
    static Outcome<void, Field> checkPayment(const CheckoutBill &bill, const Entry &entry);
    // Whether "联合结账" may open: the receivable above the deposit and no special settlement.
    static Outcome<void, Field> combinedAllowed(const CheckoutBill &bill, CheckoutBill::Special special);
    // The checks of the combined payment's "确定"; nothing when it may settle.
    static Outcome<void, Field> checkCombined(const CheckoutBill &bill, const CombinedEntry &entry);
    // "现金", "信用卡" or "联合" by the ticked boxes.
    static QString paymentMethod(const CombinedEntry &entry);

    // "直接结帐": checks, then settles (normal mode) or updates the hung bill (hung-bill mode).
    Outcome<Settled, Field> settle(const CheckoutBill &bill, const Entry &entry);
    // "确定" of the combined payment: checks, then settles like settle() with the card part.
    Outcome<Settled, Field> settleCombined(const CheckoutBill &bill, const CombinedEntry &entry);

    // The receipt of the bill, `selected` the list's current line; nothing when the bill has no
    // open rental records (a hung bill) or no lines.
    std::optional<CheckoutReceiptData> receipt(const CheckoutBill &bill, int selected, const QString &remark);

    // Tests: called after each write step inside the transaction; a throw undoes everything.
    void setStepHook(std::function<void(Step)> hook) { m_stepDone.set(std::move(hook)); }

private:
    struct Values;
    // Where a settlement's ledger rows point: the rental bill, the checkout number, the moment.
    struct Settlement
    {
        QString bill;
        QString number;
        QDateTime at;
    };
    void recordMoney(const CheckoutBill &bill, const Values &values, const Settlement &settlement);
    Outcome<Settled, Field> write(const CheckoutBill &bill, const Values &values);
    Outcome<Settled, Field> writeNormal(const CheckoutBill &bill, const Values &values);
    Outcome<Settled, Field> writeHung(const CheckoutBill &bill, const Values &values);
    void moveStock(const CheckoutLine &line);
    void fillWorkTable(CheckoutBill &bill);

    Database &m_db;
    StepHook<Step> m_stepDone;
};

} // namespace bedrent

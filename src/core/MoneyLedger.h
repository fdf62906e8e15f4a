#pragma once

#include "core/Money.h"
#include "core/RowSet.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace bedrent {

class Database;

// What a `资金流水` row records, stored by its Chinese name. The amount is signed from the
// house's side: money taken in is positive, money paid out negative.
enum class LedgerKind {
    CheckInDeposit,    // 开单押金: deposit taken at check-in or group check-in
    DepositTopUp,      // 补交押金
    DepositRefund,     // 退还押金 (negative)
    CheckoutPayment,   // 结帐收款: what the customer hands over, cash or card
    CheckoutChange,    // 结帐找零: change given back (negative)
    DepositApplied,    // 押金抵扣: the bill's deposit taken as payment at its settlement
    FreeCheckout,      // 免费结帐: the deposit given back (negative, zero without one)
    CancelledCheckout, // 退单结帐: likewise
    Hung,              // 挂帐: what the hung bill leaves owing, not money taken
    HungSettled,       // 挂帐结清: reverses the 挂帐 row when the bill is settled
    SignedDiscount,    // 签单优惠: signed for or written off, not money taken
    NursingSale,       // 护理业务
    CashBookExpense,   // 日常支出 (negative)
    CashBookIncome,    // 其他收入
    StockPayment,      // 单据付款: paid on a purchase (negative)
    StockReceipt,      // 单据收款: received on a purchase return
    HandedUp,          // 上交营业款 at a shift handover (negative)
    HandedDown,        // 下放营业款
    OpeningDeposit,    // 期初押金: deposits already held when the ledger began
    CleanUp,           // 数据清理: the ledger restarts; the rows before are in the named copy
};

// The payment kinds a row names.
namespace payment {
inline const QString Cash = QStringLiteral("现金");
inline const QString Card = QStringLiteral("信用卡");
inline const QString Deposit = QStringLiteral("押金");
inline const QString OnAccount = QStringLiteral("挂帐");
inline const QString Signed = QStringLiteral("签单");
} // namespace payment

// One money movement to append.
struct LedgerEntry
{
    LedgerKind kind;
    Money amount;
    QString payment = payment::Cash;
    QString bill;     // 帐单号: the rental bill (KD) the movement belongs to, where there is one
    QString document; // 单据号: the checkout (ZD), stock document or nursing sale number
    QString bed;      // 出租编号
    QString remark;
    std::optional<qint64> reverses; // 冲销编号: the row this one reverses
};

// The one writer of `资金流水`, and its reads. Rows are only ever appended, each inside the
// transaction of the movement it records, so the ledger and the tables it mirrors never disagree;
// the triggers of schema::ledgerGuard() refuse any change or deletion.
class MoneyLedger
{
public:
    explicit MoneyLedger(Database &db) : m_db(db) {}

    static QString kindName(LedgerKind kind);
    static std::optional<LedgerKind> kindOf(const QString &name);
    static const QVector<LedgerKind> &kinds();

    // Appends `entry` at `at` by the current operator; returns its 编号. Throws std::logic_error
    // outside a transaction: a row written apart from its movement could outlive its rollback.
    qint64 record(const LedgerEntry &entry, const QDateTime &at);
    // Appends the reversal of row `id` (same bill, document, bed and payment; the amount negated;
    // its own kind unless `as` names another) at `at`; nothing when there is no such row.
    std::optional<qint64> reverse(qint64 id, const QDateTime &at, std::optional<LedgerKind> as = std::nullopt);
    // The newest row of `kind` for `document` that no later row reverses.
    std::optional<qint64> unreversed(LedgerKind kind, const QString &document);

    // What the ledger window reads by; an empty operator and no kind keep every row.
    struct Query
    {
        QDateTime from;
        QDateTime to; // both included
        QString operatorName;
        std::optional<LedgerKind> kind;
    };
    // The rows of `query` in the order written: `编号`, `时间`, `操作员`, `类别`, `帐单号`, `单据号`,
    // `出租编号`, `金额`, `收付方式`, `冲销编号`, `备注`.
    RowSet rows(const Query &query);
    // The sum of `kind`'s amounts written after `after` up to `upTo` (included), with `payment`
    // unless it is empty.
    Money sum(LedgerKind kind, const QDateTime &after, const QDateTime &upTo, const QString &payment = {});
    // The deposits held now by the ledger: taken, topped up and given back, less those applied.
    Money depositsHeld();
    // The settled record (`结帐单`) a row leads to: its own checkout number, else that of the
    // settlement of its rental bill; nothing while the bill is open or when no bill is named.
    struct SettledRecord
    {
        QString number;
        QDateTime at; // 退租时间
    };
    std::optional<SettledRecord> settledRecordOf(const QString &bill, const QString &document);
    // The settled record row `row` of `rows` (as rows() gives them) leads to.
    std::optional<SettledRecord> settledRecordOf(const RowSet &rows, int row);
    // Of `rows` (as rows() gives them): how many, the money in (amounts above nought) and the
    // money out (below).
    struct Totals
    {
        int count = 0;
        Money in;
        Money out;
    };
    static Totals totals(const RowSet &rows);
    // Per kind of `rows` (as rows() gives them), in the order of kinds(): `类别`, `笔数`, `金额`.
    static RowSet kindSums(const RowSet &rows);

    // The first rows of a file that held money before the ledger began: the deposits of the open
    // rental records and of the hung bills, at `at`.
    void recordOpeningDeposits(const QDateTime &at);

private:
    Database &m_db;
};

} // namespace bedrent

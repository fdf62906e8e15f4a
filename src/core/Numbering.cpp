#include "core/Numbering.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Transaction.h"

namespace bedrent {

namespace {

// Characters 11 to 14 of a number read as an integer; "" counts as 0. Only digits: blanks or a
// sign (which a lenient reading takes) would count a smaller sequence than the number has.
int sequenceOf(const QString &number)
{
    const QString last = number.mid(10, 4);
    if (last.isEmpty())
        return 0;
    int n = 0;
    for (const QChar c : last) {
        if (c < u'0' || c > u'9')
            throw DbError(QStringLiteral("'%1' is not a valid integer value").arg(last));
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

QString Numbering::prefix(Kind kind)
{
    switch (kind) {
    case Kind::RentalBill: return QStringLiteral("KD");
    case Kind::Checkout: return QStringLiteral("ZD");
    case Kind::Purchase: return QStringLiteral("JH");
    case Kind::PurchaseReturn: return QStringLiteral("TH");
    case Kind::Transfer: return QStringLiteral("DB");
    case Kind::LossOverflow: return QStringLiteral("SY");
    }
    return {};
}

QString Numbering::table(Kind kind)
{
    switch (kind) {
    case Kind::RentalBill: return QStringLiteral("客房入住单号");
    case Kind::Checkout: return QStringLiteral("结帐单号");
    case Kind::Purchase: return QStringLiteral("进货单号");
    case Kind::PurchaseReturn: return QStringLiteral("退货单号");
    case Kind::Transfer: return QStringLiteral("调拨单号");
    case Kind::LossOverflow: return QStringLiteral("损溢单号");
    }
    return {};
}

QString Numbering::compute(Kind kind, const QDate &recordDate)
{
    const QDate today = Clock::today();
    const QString head = prefix(kind) + today.toString(QStringLiteral("yyyyMMdd"));
    const QString t = table(kind);
    const QDateTime kdrq(recordDate, QTime(0, 0));
    int last = sequenceOf(values::toText(m_db.scalar(
        QStringLiteral("select max([单据号]) from [%1] where [开单日期]=:kdrq").arg(t), {{"kdrq", kdrq}})));
    // Documents dated another day still carry today's date in their text: count those too. The
    // numbers that begin with `head` as a range of the number's index, not a scan of every year.
    QString afterHead = head;
    afterHead.back() = QChar(afterHead.back().unicode() + 1);
    last = std::max(last, sequenceOf(values::toText(m_db.scalar(
        QStringLiteral("select max([单据号]) from [%1] where [单据号]>=:head and [单据号]<:after").arg(t),
        {{"head", head}, {"after", afterHead}}))));
    const int n = last + 1;
    if (n > MaxPerDay)
        throw UserError(QStringLiteral("今天的%1单据号已经用完（每天最多 %2 张），请明天再开单！")
                            .arg(prefix(kind)).arg(MaxPerDay));
    return head + QString::number(n).rightJustified(4, u'0');
}

QString Numbering::next(Kind kind)
{
    return compute(kind, Clock::today());
}

QString Numbering::nextForDocumentDate(Kind kind, const QDate &documentDate)
{
    return compute(kind, documentDate);
}

QString Numbering::issue(Kind kind)
{
    return issueForDocumentDate(kind, Clock::today());
}

QString Numbering::issueForDocumentDate(Kind kind, const QDate &documentDate)
{
    Transaction tx(m_db); // takes the write lock before reading the maximum
    const QString number = compute(kind, documentDate);
    m_db.exec(QStringLiteral("insert into [%1] ([开单日期],[单据号]) values(:kdrq,:djh)").arg(table(kind)),
              {{"kdrq", QDateTime(documentDate, QTime(0, 0))}, {"djh", number}});
    tx.commit();
    return number;
}

} // namespace bedrent

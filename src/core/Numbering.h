#pragma once

#include <QDate>
#include <QString>

namespace bedrent {

class Database;

// Readable document numbers: prefix + yyyymmdd + a four-digit sequence that restarts daily,
// one numbering table per kind.
class Numbering
{
public:
    enum class Kind { RentalBill, Checkout, Purchase, PurchaseReturn, Transfer, LossOverflow };

    explicit Numbering(Database &db) : m_db(db) {}

    static QString prefix(Kind kind);
    static QString table(Kind kind);

    // The number the next document of today would get; reads only.
    QString next(Kind kind);
    // Issues today's next number and records it. Runs inside the caller's transaction (or its
    // own), so two programs on one data file never issue the same number.
    QString issue(Kind kind);

    // Stock documents: the sequence is counted among the numbers recorded for the document date
    // and the number is recorded with that date, while its text carries today's date; numbers
    // already carrying today's date are counted too, so they stay unique.
    QString nextForDocumentDate(Kind kind, const QDate &documentDate);
    QString issueForDocumentDate(Kind kind, const QDate &documentDate);

    static constexpr int MaxPerDay = 9999;

private:
    QString compute(Kind kind, const QDate &recordDate);
    Database &m_db;
};

} // namespace bedrent

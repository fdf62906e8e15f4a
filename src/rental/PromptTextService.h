#pragma once

#include <QString>

namespace bedrent {

class Database;

// The notices printed under the deposit voucher (`出租提示`) and the checkout receipt
// (`退租提示`), one row each.
class PromptTextService
{
public:
    enum class Notice { CheckIn, Checkout };

    explicit PromptTextService(Database &db) : m_db(db) {}

    // The stored text, as stored; empty when the row is missing.
    QString text(Notice notice);
    // Stores the text trimmed, in one transaction.
    void save(Notice notice, const QString &text);

    static QString table(Notice notice);

private:
    Database &m_db;
};

} // namespace bedrent

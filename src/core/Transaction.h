#pragma once

namespace bedrent {

class Database;

// One user action's writes: all of them land at commit(), none if the scope is left before.
// Nested scopes become savepoints of the outer one. The outermost takes the write lock at once,
// so a second program on the same file waits instead of interleaving.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_open = true;
};

} // namespace bedrent

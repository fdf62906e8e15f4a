#pragma once

#include <QString>

namespace bedrent {

class Database;

// Whether an operator may use a function: the super user always, others by a true grant row.
// Grants are read afresh at every check, so a change applies to the next command.
class PermissionService
{
public:
    explicit PermissionService(Database &db) : m_db(db) {}
    bool granted(const QString &operatorName, const QString &function);

private:
    Database &m_db;
};

} // namespace bedrent

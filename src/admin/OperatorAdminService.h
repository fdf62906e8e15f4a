#pragma once

#include "core/Refusal.h"
#include "core/RowSet.h"

#include <QString>
#include <QVector>
#include <optional>

namespace bedrent {

class Database;

// One grant as the permission list holds it: the operator, the function and the new value.
// One grant row of an operator, as the permission list shows it.
struct Permission
{
    QString category; // 系统功能类别
    QString function; // 系统功能名称
    bool granted = false;
};

struct PermissionChange
{
    QString operatorName;
    QString function;
    bool granted = false;
};

// The administration of operators and their grants: who is listed, what each may do, adding
// and deleting operators. The super user is never listed and never touched here.
class OperatorAdminService
{
public:
    // The input a refusal is about. A taken name starts the entry afresh; differing passwords
    // are typed again, both of them.
    enum class Field { None, Name, Password, Confirmation, TakenName };
    using Refusal = bedrent::Refusal<Field>;

    explicit OperatorAdminService(Database &db) : m_db(db) {}

    // Every operator but the super user, in stored order (column `操作人员`).
    RowSet operators();
    static QString operatorAt(const RowSet &operators, int row);
    // One operator's grant rows in stored order.
    QVector<Permission> permissions(const QString &operatorName);

    // Adds an operator with the trimmed name and password (stored hashed) and one refused grant
    // per catalogue function; `pending` is written first, in the same transaction. Nothing is
    // written when it returns a refusal.
    Outcome<void, Field> addOperator(const QString &name, const QString &password, const QString &confirmation,
                                       const QVector<PermissionChange> &pending = {});

    // Writes `pending`, then deletes the operator and his grants, all in one transaction; the
    // super user is refused.
    Outcome<void, Field> deleteOperator(const QString &name, const QVector<PermissionChange> &pending = {});
    // Writes the changed grants in one transaction.
    void writePermissions(const QVector<PermissionChange> &changes);

private:
    void write(const QVector<PermissionChange> &changes);

    Database &m_db;
};

} // namespace bedrent

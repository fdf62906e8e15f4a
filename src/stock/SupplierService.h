#pragma once

#include "core/Refusal.h"
#include "core/RowSet.h"

#include <QString>
#include <optional>

namespace bedrent {

class Database;

// The suppliers (`供货商`) and their dealings (`单据汇总` by supplier name): the list, the
// checks of adding and changing a supplier, and deleting one with its documents.
class SupplierService
{
public:
    // The input a refusal is about, so that the dialog can put the focus there.
    enum class Field { None, Code, Name };
    using Refusal = bedrent::Refusal<Field>;

    // A supplier as stored, or as typed (the service trims it).
    struct Supplier
    {
        QString code;
        QString name;
        QString contact;
        QString phone;
        QString address;
        QString remark;
    };

    // What deleting a supplier will do, for the question asked before it.
    struct Deletion
    {
        QString question;         // asked OK/Cancel before deleting
        bool keepsDocuments = false; // another supplier of the same name owns them too
    };

    static const QString ReservedCode; // "000", the ordinary supplier
    static const QString OwnUnit;      // "本单位", the counterparty of transfers, losses and overflows

    explicit SupplierService(Database &db) : m_db(db) {}

    // The suppliers by `单位编号`; with a search text, those whose code or name contains it as
    // typed (no wildcards).
    RowSet suppliers(const QString &search = {});
    static Supplier supplierAt(const RowSet &suppliers, int row);
    // Every document header of the supplier name, newest `登记时间` first.
    RowSet dealings(const QString &name);
    std::optional<Supplier> supplier(const QString &code);

    // Why the supplier cannot be changed (the reserved one), nothing when it can.
    Outcome<void, Field> changeRefusal(const QString &code);
    Outcome<void, Field> add(const Supplier &typed);
    // Changes every value but the code of the supplier with this code.
    Outcome<void, Field> change(const Supplier &typed);

    // What deleting the supplier means, or why it cannot be deleted; an unknown code is
    // refused with an empty message (nothing to say).
    Outcome<Deletion, Field> deletion(const QString &code);
    // Deletes the supplier and the documents that are its alone: none when another supplier
    // shares its name, never the transfer, loss and overflow documents of "本单位". Stock is not
    // touched. Gives the number of document headers deleted.
    Outcome<int, Field> remove(const QString &code);

private:
    Outcome<void, Field> check(const Supplier &s, bool adding);
    bool sharesName(const QString &code, const QString &name);

    Database &m_db;
};

} // namespace bedrent

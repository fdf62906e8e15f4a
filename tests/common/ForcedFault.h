#pragma once

#include "core/Database.h"

namespace bedrent::test {

// Makes the engine refuse a write, as a full disk or a lock would: before each `event` (insert,
// update or delete) on `table` where `condition` holds (over new.[column] or old.[column], and
// it may read other tables; empty for every row). Written for the data file's engine or the
// server's, whichever the test runs on.
inline void forceFault(Database &db, const QString &name, const QString &table, const QString &event,
                       const QString &condition = {}, const QString &message = QStringLiteral("forced failure"))
{
    if (db.backend() == Database::Backend::File) {
        db.execScript(QStringLiteral("create trigger [%1] before %2 on [%3] %4 begin select raise(abort, '%5'); end")
                          .arg(name, event, table,
                               condition.isEmpty() ? QString() : QStringLiteral("when ") + condition, message));
        return;
    }
    db.execScript(QStringLiteral("create function [%1_fault]() returns trigger language plpgsql as $f$ begin "
                                 "if (%4) then raise exception '%5'; end if; "
                                 "if tg_op = 'DELETE' then return old; end if; return new; end $f$; "
                                 "create trigger [%1] before %2 on [%3] for each row execute function [%1_fault]()")
                      .arg(name, event, table, condition.isEmpty() ? QStringLiteral("true") : condition, message));
}

inline void removeFault(Database &db, const QString &name, const QString &table)
{
    if (db.backend() == Database::Backend::File)
        db.execScript(QStringLiteral("drop trigger [%1]").arg(name));
    else
        db.execScript(QStringLiteral("drop trigger [%1] on [%2]; drop function [%1_fault]()").arg(name, table));
}

} // namespace bedrent::test

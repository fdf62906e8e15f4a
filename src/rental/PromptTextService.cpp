#include "rental/PromptTextService.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace bedrent {

QString PromptTextService::table(Notice notice)
{
    return notice == Notice::CheckIn ? QStringLiteral("出租提示") : QStringLiteral("退租提示");
}

QString PromptTextService::text(Notice notice)
{
    return values::toText(m_db.scalar(QStringLiteral("select [提示内容] from [%1] limit 1").arg(table(notice))));
}

void PromptTextService::save(Notice notice, const QString &text)
{
    const Params params{{"tsnr", text.trimmed()}};
    Transaction tx(m_db);
    // The table holds one row; a file that lost it gets it back rather than losing the text.
    if (m_db.exec(QStringLiteral("update [%1] set [提示内容]=:tsnr").arg(table(notice)), params) == 0)
        m_db.exec(QStringLiteral("insert into [%1] ([提示内容]) values(:tsnr)").arg(table(notice)), params);
    tx.commit();
}

} // namespace bedrent

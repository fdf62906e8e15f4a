#include "admin/CompanyInfoService.h"

#include "core/Database.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

const QString CompanyInfoService::EmptyNameMessage = QStringLiteral("宾馆名称不能为空！");

CompanyInfo CompanyInfoService::load()
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [用户信息]"));
    if (rs.isEmpty())
        return {};
    return {rs.text(0, QStringLiteral("用户名称")), rs.text(0, QStringLiteral("联系电话")),
            rs.text(0, QStringLiteral("电子邮箱")), rs.text(0, QStringLiteral("公司网址")),
            rs.text(0, QStringLiteral("联系地址"))};
}

Outcome<CompanyInfo, CompanyInfoService::Field> CompanyInfoService::save(const CompanyInfo &info)
{
    const CompanyInfo trimmed{info.name.trimmed(), info.phone.trimmed(), info.email.trimmed(),
                              info.website.trimmed(), info.address.trimmed()};
    if (trimmed.name.isEmpty())
        return exclamationRefusal(EmptyNameMessage, Field::Name);
    const Params params{{"yhmc", trimmed.name},
                        {"lxdh", trimmed.phone},
                        {"dzyx", trimmed.email},
                        {"gswz", trimmed.website},
                        {"lxdz", trimmed.address}};
    Transaction tx(m_db);
    // The table has one row; a file that lost it gets it back rather than losing the save.
    if (m_db.exec(QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,"
                                 "[公司网址]=:gswz,[联系地址]=:lxdz"),
                  params)
        == 0) {
        m_db.exec(QStringLiteral("insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) "
                                 "values(:yhmc,:lxdh,:dzyx,:gswz,:lxdz)"),
                  params);
    }
    m_db.noteChange(DataChange::organisationName());
    tx.commit();
    // Vouchers printed from now on carry the new name, with or without a main window.
    Session::setOrganisation(trimmed.name);
    return trimmed;
}

} // namespace bedrent

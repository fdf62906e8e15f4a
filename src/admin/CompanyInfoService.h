#pragma once

#include "core/Refusal.h"

#include <QString>

namespace bedrent {

class Database;

// The using organisation's details, the single row of `用户信息`.
struct CompanyInfo
{
    QString name;     // `用户名称`
    QString phone;    // `联系电话`
    QString email;    // `电子邮箱`
    QString website;  // `公司网址`
    QString address;  // `联系地址`
};

// Reads and saves the organisation's details; the name is what captions and vouchers show.
class CompanyInfoService
{
public:
    // The input a refusal is about.
    enum class Field { None, Name };

    explicit CompanyInfoService(Database &db) : m_db(db) {}

    // The stored details; all empty when the row is missing.
    CompanyInfo load();
    // Saves the trimmed details in one transaction and returns them; an empty name is refused
    // ("宾馆名称不能为空！") before anything is written.
    Outcome<CompanyInfo, Field> save(const CompanyInfo &info);

    static const QString EmptyNameMessage; // "宾馆名称不能为空！"

private:
    Database &m_db;
};

} // namespace bedrent

#include "core/DataFile.h"

#include "core/DbError.h"
#include "core/Clock.h"
#include "core/FunctionCatalogue.h"
#include "core/MoneyLedger.h"
#include "core/PasswordHash.h"
#include "core/Schema.h"
#include "core/ServerDatabase.h"
#include "core/ServerDialect.h"
#include "core/Session.h"
#include "core/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>

namespace bedrent {

namespace {

// Step N brings a file from version N-1 to N. Later releases append steps; never edit old ones.
const QVector<std::function<void(Database &)>> &upgradeSteps()
{
    static const QVector<std::function<void(Database &)>> steps{
        [](Database &db) {
            const bool server = db.backend() == Database::Backend::Server;
            if (server)
                db.execScript(server_dialect::functions());
            for (const schema::Table &t : schema::tables()) {
                // A server's work tables are each connection's own.
                if (!server)
                    db.execScript(schema::createStatement(t));
                else if (!schema::isWorkTable(t.name))
                    db.execScript(server_dialect::createTable(t, false));
            }
            for (const QString &index : schema::indexStatements())
                db.execScript(index);
        },
        // The board's and the group check-in's reads of one rental type's beds.
        [](Database &db) { db.execScript(QStringLiteral("create index if not exists [ix_房间_类别] on [房间] ([类别])")); },
        // The hung-bill list and the handover's hung deposits, which read every settled bill without it.
        [](Database &db) {
            db.execScript(QStringLiteral("create index if not exists [ix_结帐单_结帐状态_退租时间] on [结帐单] ([结帐状态], [退租时间])"));
        },
        // The money ledger, guarded against change, with its window's right; a file that already
        // holds deposits starts the ledger with them, so that the deposits it holds tie out.
        [](Database &db) {
            const QString ledger = QStringLiteral("资金流水");
            if (!db.hasTable(ledger)) {
                for (const schema::Table &t : schema::tables()) {
                    if (t.name == ledger)
                        db.execScript(db.backend() == Database::Backend::Server ? server_dialect::createTable(t, false)
                                                                                : schema::createStatement(t));
                }
            }
            for (const QString &index : schema::indexStatements()) {
                if (index.contains(u'[' + ledger + u']'))
                    db.execScript(index);
            }
            for (const QString &trigger : schema::ledgerGuard(db.backend() == Database::Backend::Server).create)
                db.execScript(trigger);
            // A new file gets the whole catalogue from its seed rows, after the steps.
            const bool seeded = !db.select(QStringLiteral("select 1 from [操作权限集合表] limit 1")).isEmpty();
            const bool listed = !db.select(QStringLiteral("select 1 from [操作权限集合表] where [系统功能名称]=:gnmc"),
                                           {{"gnmc", MoneyLedgerFunction}})
                                     .isEmpty();
            for (const FunctionInfo &f : functionCatalogue()) {
                if (seeded && !listed && f.name == MoneyLedgerFunction)
                    db.exec(QStringLiteral("insert into [操作权限集合表] ([系统功能类别],[系统功能名称]) values(:lb,:gnmc)"),
                            {{"lb", f.group}, {"gnmc", f.name}});
            }
            if (db.select(QStringLiteral("select 1 from [资金流水] limit 1")).isEmpty())
                MoneyLedger(db).recordOpeningDeposits(Clock::now());
        },
        // The cost analysis and the rental statistics, which read each settled line's row without it.
        [](Database &db) {
            db.execScript(QStringLiteral("create index if not exists [%1] on [结帐清单] ([项目编码], [出租编号], [入帐时间], "
                                         "[消费数量], [应收金额], [项目单价], [打折比例])")
                              .arg(schema::SettledLineSums));
        },
        // The day of the last accrual, so that a second login that day reads one row, not every rent line.
        [](Database &db) {
            const QString day = QStringLiteral("计租日期");
            if (db.hasTable(day))
                return;
            for (const schema::Table &t : schema::tables()) {
                if (t.name == day)
                    db.execScript(db.backend() == Database::Backend::Server ? server_dialect::createTable(t, false)
                                                                            : schema::createStatement(t));
            }
        },
        // The hung-bill list read from its index alone: on a year of bills the first opening read
        // every page of the table for the columns the narrower index lacked.
        [](Database &db) {
            db.execScript(QStringLiteral("drop index if exists [ix_结帐单_结帐状态_退租时间]"));
            db.execScript(QStringLiteral(
                "create index if not exists [ix_结帐单_结帐状态_退租时间_顾客姓名_联系电话_帐单号_出租编号_押金_消费金额_优惠金额_实收金额_结帐备注] "
                "on [结帐单] ([结帐状态], [退租时间], [顾客姓名], [联系电话], [帐单号], [出租编号], [押金], [消费金额], [优惠金额], "
                "[实收金额], [结帐备注])"));
        },
        // The handover's figures from an index alone: on a year of bills its first opening read every
        // page of the table.
        [](Database &db) {
            db.execScript(QStringLiteral(
                "create index if not exists [ix_结帐单_退租时间_结帐状态_现金_信用卡_签单/抹零_押金_实收金额] "
                "on [结帐单] ([退租时间], [结帐状态], [现金], [信用卡], [签单/抹零], [押金], [实收金额])"));
        },
    };
    return steps;
}

const QString CheckInNotice = QStringLiteral(
    "1、请妥善保管本凭证，退租结帐时凭此凭证退还押金。\n"
    "2、所租床位及用品请爱惜使用，损坏、遗失照价赔偿。\n"
    "3、租金按日计算，不足一日按一日计。");
const QString CheckoutNotice = QStringLiteral(
    "1、请核对帐单，如有疑问请当场提出。\n"
    "2、谢谢惠顾，祝早日康复！");

} // namespace

std::unique_ptr<Database> DataFile::create(const QString &path, const QString &key, const QString &adminPassword)
{
    if (QFile::exists(path))
        throw DbError(QStringLiteral("数据文件 %1 已经存在，不能覆盖").arg(path));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw DbError(QStringLiteral("无法建立文件夹 %1").arg(QFileInfo(path).absolutePath()));
    try {
        auto db = Database::open(path, key, Database::Mode::CreateNew);
        upgrade(*db);
        {
            Transaction tx(*db);
            seed(*db, adminPassword);
            tx.commit();
        }
        return db;
    } catch (...) {
        // A half-built file would be refused at the next start; remove it so creation can be retried.
        QFile::remove(path);
        throw;
    }
}

namespace {

// The file opened as it is, refused when it is no data file of this system.
std::unique_ptr<Database> openOurs(const QString &path, const QString &key)
{
    const QString foreign = QStringLiteral("数据文件密码不对，或者不是本系统的数据文件：%1").arg(path);
    // An empty file opens as an empty database; filling it would leave a file nobody can log in to.
    if (QFileInfo::exists(path) && QFileInfo(path).size() == 0)
        throw DbError(foreign, SQLITE_NOTADB);
    auto db = Database::open(path, key, Database::Mode::OpenExisting);
    // Every file this program made carries its schema version and its operator table; another
    // program's database must not get this program's tables added to it.
    const bool ours = db->schemaVersion() > 0
                      && db->hasTable(QStringLiteral("操作人员"));
    if (!ours)
        throw DbError(foreign, SQLITE_NOTADB);
    return db;
}

} // namespace

std::unique_ptr<Database> DataFile::open(const QString &path, const QString &key)
{
    auto db = openOurs(path, key);
    upgrade(*db);
    return db;
}

DataFile::Probe DataFile::probe(const QString &path, const QString &key)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {Probe::Missing, {}};
    try {
        openOurs(path, key).reset();
        return {Probe::Whole, {}};
    } catch (const DbError &e) {
        const int code = e.code() & 0xff;
        return {code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Probe::NoDataFile : Probe::Unreadable, e.message()};
    } catch (const std::exception &e) {
        return {Probe::Unreadable, QString::fromUtf8(e.what())};
    }
}

std::unique_ptr<Database> DataFile::openServer(const ServerSettings &settings, const QString &adminPassword)
{
    auto db = ServerDatabase::connect(settings);
    {
        Transaction tx(*db);
        const bool empty = db->schemaVersion() == 0;
        upgrade(*db);
        if (empty)
            seed(*db, adminPassword);
        tx.commit();
    }
    db->startSession();
    return db;
}

void DataFile::upgrade(Database &db)
{
    const auto &steps = upgradeSteps();
    int version = db.schemaVersion();
    if (version > steps.size())
        throw NewerDataFileError(version);
    for (; version < steps.size(); ++version) {
        Transaction tx(db);
        steps[version](db);
        db.setSchemaVersion(version + 1);
        tx.commit();
    }
}

void DataFile::seed(Database &db, const QString &adminPassword)
{
    db.exec(QStringLiteral("insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) "
                           "values('','','','','')"));
    db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:mm)"),
            {{"czry", Session::SuperUser}, {"mm", PasswordHash::hash(adminPassword)}});
    for (const FunctionInfo &f : functionCatalogue()) {
        db.exec(QStringLiteral("insert into [操作权限集合表] ([系统功能类别],[系统功能名称]) values(:lb,:gnmc)"),
                {{"lb", f.group}, {"gnmc", f.name}});
    }
    db.exec(QStringLiteral("insert into [出租提示] ([提示内容]) values(:tsnr)"), {{"tsnr", CheckInNotice}});
    db.exec(QStringLiteral("insert into [退租提示] ([提示内容]) values(:tsnr)"), {{"tsnr", CheckoutNotice}});
    db.exec(QStringLiteral("insert into [提成设置] ([护工提成],[月嫂提成],[催乳提成]) values(:a,:b,:c)"),
            {{"a", QVariant::fromValue(Money())}, {"b", QVariant::fromValue(Money())}, {"c", QVariant::fromValue(Money())}});
    db.exec(QStringLiteral("insert into [供货商] ([单位编号],[单位名称],[联系人],[联系电话],[联系地址],[备注]) "
                           "values('000','普通供货商','','','','')"));
    db.exec(QStringLiteral("insert into [仓库信息] ([仓库编号],[仓库名称]) values('000','主仓库')"));
}

} // namespace bedrent

#include "app/Startup.h"
#include "core/DataModule.h"
#include "core/PasswordHash.h"
#include "core/Schema.h"
#include "ui/MessageService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// A program folder of its own, with the environment a test or an installer would set.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("BEDRENT_HOME", home.path().toUtf8());
        qputenv("BEDRENT_DB_PASSWORD", "startupkey01");
    }
    void TearDown() override
    {
        DataModule::attach(nullptr);
        qunsetenv("BEDRENT_HOME");
        qunsetenv("BEDRENT_DB_PASSWORD");
        qunsetenv("BEDRENT_ADMIN_PASSWORD");
    }
    QString dataFile() const { return home.filePath("data/wdcs.cld"); }
    QByteArray digest() const
    {
        QFile f(dataFile());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QTemporaryDir home;
    MessageService::Script messages;
};

} // namespace

TEST_F(StartupTest, CreatesAnEncryptedFileWithEveryTableWhenTheInstallerGivesThePassword)
{
    qputenv("BEDRENT_ADMIN_PASSWORD", "first-Pass");
    ASSERT_TRUE(Startup::openDataFile());
    EXPECT_TRUE(messages.shown().isEmpty()) << "nothing asked";
    EXPECT_TRUE(QFile::exists(dataFile()));
    Database &db = DataModule::database();
    for (const schema::Table &t : schema::tables())
        EXPECT_EQ(values::toInteger(db.scalar("select count(*) from sqlite_master where type='table' and name=:n", {{"n", t.name}})), 1)
            << t.name.toStdString();
    const QString stored = values::toText(db.scalar("select [操作密码] from [操作人员] where [操作人员]='超级用户'"));
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_TRUE(PasswordHash::verify("first-Pass", stored));
}

TEST_F(StartupTest, WithoutAFileTheDeskIsAskedAndDecliningEndsTheProgram)
{
    messages.answerNext(false);
    EXPECT_FALSE(Startup::openDataFile());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Question);
    EXPECT_FALSE(QFile::exists(dataFile())) << "declining writes nothing";
}

TEST_F(StartupTest, AnExistingFileWithAnotherKeyIsRefusedAndLeftAlone)
{
    qputenv("BEDRENT_ADMIN_PASSWORD", "first-Pass");
    ASSERT_TRUE(Startup::openDataFile());
    DataModule::attach(nullptr);
    const QByteArray before = digest();

    qputenv("BEDRENT_DB_PASSWORD", "anotherkey02");
    EXPECT_FALSE(Startup::openDataFile());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
    EXPECT_FALSE(messages.shown()[0].text.contains("startupkey01")) << "the key is never shown";
    EXPECT_FALSE(messages.shown()[0].text.contains("anotherkey02"));
    EXPECT_EQ(digest(), before) << "a file that cannot be opened is never replaced";
    EXPECT_FALSE(DataModule::isOpen());
}

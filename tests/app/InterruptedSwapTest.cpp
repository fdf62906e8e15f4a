/*
 * Lays out data folders as an interrupted compaction or restore leaves them, runs start-up on them
 * and checks which data survives, what is logged and which files remain. A scene owns a temporary
 * program folder and points the process at it through environment variables. The first two tests
 * build their folders by hand or freeze them from a hook on the engine's deletes; the last one
 * kills a real helper process at a named step. After start-up the data is read first, then the
 * database is detached, and then the folder is listed.
 */
#include "app/Startup.h"
#include "common/EngineDeleteHook.h"
#include "core/DataFile.h"
#include "core/DataFileCopy.h"
#include "core/DataModule.h"
#include "core/Log.h"
#include "ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>

using namespace bedrent;

namespace {

// The files made here and start-up must agree on the key: the scene hands the same one over in
// BEDRENT_DB_PASSWORD.
const QString Key = QStringLiteral("swapkey00001");
const QString Old = QStringLiteral("原来的数据");
const QString New = QStringLiteral("换上的数据");

// A data file whose organisation name tells which one it is.
QByteArray dataFileBytes(const QString &marker, bool olderVersion = false)
{
    // Only the bytes outlive this folder, so a case can put them down under whatever name it
    // needs.
    QTemporaryDir dir;
    const QString path = dir.filePath("f.cld");
    {
        // The inner block ends the life of `db` before the file is read back below.
        auto db = DataFile::create(path, Key, "admin");
        db->exec("update [用户信息] set [用户名称]=:m", {{"m", marker}});
        if (olderVersion) {
            // As the release before the index on the rental type wrote it.
            db->execScript("drop index [ix_房间_类别]");
            // With the version set back too, opening the file has an upgrade to write. The cases
            // that kill an upgrade need this: without a write there would be no journal to freeze.
            db->setSchemaVersion(1);
        }
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The program folder in which a case lays out its data folder as a kill or a power cut left it.
class Scene
{
public:
    Scene()
    {
        QDir().mkpath(data());
        // The environment belongs to the whole process, so two scenes must not live at the same
        // time. A child process started while the scene lives inherits both variables.
        qputenv("BEDRENT_HOME", home.path().toUtf8());
        qputenv("BEDRENT_DB_PASSWORD", Key.toUtf8());
    }
    ~Scene()
    {
        // Runs before `home` is destroyed and removes its folder, also when a failed assertion
        // ended the test early.
        DataModule::attach(nullptr);
        qunsetenv("BEDRENT_HOME");
        qunsetenv("BEDRENT_DB_PASSWORD");
    }
    QString data() const { return home.filePath("data"); }
    QString in(const QString &name) const { return QDir(data()).filePath(name); }
    QStringList files() const
    {
        // Folders, hidden and system entries count too, so that no leftover escapes the
        // comparison. Sorting by name lets two listings be compared as lists.
        return QDir(data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile f(in(name));
        // A fatal assertion leaves only this method, not the test that called it; the loop over
        // the cases therefore asks HasFatalFailure after laying out a folder.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void link(const QString &name, const QString &to) const
    {
        // Both names then stand for one and the same content. `to` must already exist, or
        // create_hard_link throws.
        std::filesystem::create_hard_link(QFile::encodeName(in(to)).toStdString(),
                                          QFile::encodeName(in(name)).toStdString());
    }
    // Runs `work` and leaves the data folder as it was when the engine was about to delete the
    // first file whose name contains `deleting`: as if the process had been killed there.
    void killedBefore(const QString &deleting, const std::function<void()> &work) const
    {
        // File names with their contents at the chosen moment. Once it is filled the moment has
        // passed, and later deletes no longer change it.
        QMap<QString, QByteArray> frozen;
        {
            // Called before the engine deletes a file, so the file about to go is still in the
            // folder and is frozen with the others.
            test::EngineDeleteHook hook([&](const QString &path) {
                if (!frozen.isEmpty() || !QFileInfo(path).fileName().contains(deleting))
                    return;
                for (const QString &name : files()) {
                    QFile f(in(name));
                    f.open(QIODevice::ReadOnly);
                    frozen.insert(name, f.readAll());
                }
            });
            // The work is not stopped at the delete but runs to its end. What it finished is
            // thrown away below and the frozen files take its place.
            work();
        }
        // Without a matching delete the case would go on with an empty folder and prove nothing
        // about a kill.
        ASSERT_FALSE(frozen.isEmpty()) << "the engine deleted no " << deleting.toStdString();
        QDir(data()).removeRecursively();
        QDir().mkpath(data());
        for (auto it = frozen.cbegin(); it != frozen.cend(); ++it)
            put(it.key(), it.value());
    }
    // The compaction's or restore's copy of the data file into `copy`, killed at its commit
    // point: the copy, its journal and the engine's super-journal are there.
    void exportKilled(const QString &copy) const
    {
        // SQLite commits a transaction over several files by deleting their super-journal, whose
        // name contains "-mj". Frozen just before that, the copy is still uncommitted.
        killedBefore("-mj", [&] {
            auto db = DataFile::open(in("wdcs.cld"), Key);
            DataFileCopy::exportTo(*db, in(copy), Key);
        });
    }
    // A write to `file` killed when it was all written but its journal not yet deleted.
    void writeKilled(const QString &file) const
    {
        // Deleting the rollback journal is the commit. With the journal still there, the next open
        // rolls the update back, so the name written here must not turn up afterwards.
        killedBefore(file + "-journal", [&] {
            auto db = DataFile::open(in(file), Key);
            db->exec("update [用户信息] set [用户名称]='没有写完'");
        });
    }

    // Start-up on this program folder: whether the data file opened, what it logged and how
    // many messages it showed.
    bool startUp(QString *logged, int *shown = nullptr) const
    {
        // The log lies in the program folder, beside the data folder and not in it, so it does not
        // appear in `files()`.
        Log::open(home.path());
        MessageService::Script messages;
        const bool opened = Startup::openDataFile();
        // Closed before it is read, so that the text below is the whole log of this start.
        Log::close();
        QFile log(home.filePath("bedrent.log"));
        log.open(QIODevice::ReadOnly);
        *logged = QString::fromUtf8(log.readAll());
        if (shown)
            *shown = int(messages.shown().size());
        return opened;
    }
    // The organisation name of the open data file, once it has been checked whole.
    static QString openData()
    {
        // Reads the database that start-up attached, so it has to be called before
        // `attach(nullptr)`. A failed integrity check is recorded, and the name is still returned
        // for the caller's comparison.
        Database &db = DataModule::database();
        EXPECT_EQ(values::toText(db.scalar("pragma integrity_check")), "ok");
        return values::toText(db.scalar("select [用户名称] from [用户信息]"));
    }

    QTemporaryDir home;
};

} // namespace

TEST(InterruptedSwapTest, StartUpFinishesOrUndoesTheSwapItFindsAndLeavesOnlyTheDataFile)
{
    // Built once and written anew into the folder of a case, so the cases do not affect one
    // another.
    const QByteArray oldFile = dataFileBytes(Old);
    const QByteArray newFile = dataFileBytes(New);
    const QByteArray olderBackup = dataFileBytes(New, true);
    const QByteArray garbage = QByteArray("kein Datenbankinhalt ").repeated(400);
    const QString undone = "还没有换上：撤销";
    const QString finished = "已经换上，而且完好：完成";

    // `lay` fills a fresh scene, `data` is Old or New, and `logged` is a piece of text the log
    // must contain.
    struct Case
    {
        const char *name;
        std::function<void(Scene &)> lay;
        QString data; // the organisation name start-up finds
        QString logged;
    };
    const Case cases[] = {
        // Killed while the incoming file was written.
        {"compaction's copy killed at its commit point",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             // The data file has to be laid first, since the copy is made from it. The frozen
             // folder then holds that file, the copy and the journals.
             s.exportKilled("wdcs1.cld.part");
         },
         Old, undone},
        {"the same as earlier releases wrote it, without .part",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             s.exportKilled("wdcs1.cld");
         },
         Old, undone},
        {"restore's copy half written",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             // Cut off at half its bytes, as a plain file copy leaves it: there is no journal from
             // which it could be repaired.
             s.put("wdcs1.cld.part", newFile.left(newFile.size() / 2));
         },
         Old, undone},
        {"restore's upgrade of an older backup killed, its journal hot",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             s.put("wdcs1.cld.part", olderBackup);
             // Opening the older backup starts its upgrade. Frozen before the upgrade's journal
             // goes, the file may hold changes that were not committed.
             s.killedBefore("wdcs1.cld.part-journal", [&] { DataFile::open(s.in("wdcs1.cld.part"), Key); });
         },
         Old, undone},
        {"the same as earlier releases did it, without .part",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             s.put("wdcs1.cld", olderBackup);
             s.killedBefore("wdcs1.cld-journal", [&] { DataFile::open(s.in("wdcs1.cld"), Key); });
         },
         Old, undone},
        // Killed during the swap.
        {"incoming whole, the old file not yet kept",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             // A whole incoming file is not enough to go forward: until it has taken the data
             // file's name, the swap is undone and the old data stays.
             s.put("wdcs1.cld", newFile);
         },
         Old, undone},
        {"old file kept, incoming not yet renamed",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             // The kept name and the data file are the same content here, so the rename has not
             // happened yet and Old is still expected.
             s.link("wdcs0.cld", "wdcs.cld");
             s.put("wdcs1.cld", newFile);
         },
         Old, undone},
        {"old file half copied aside where there are no links",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             // A third of the old file, under the .part name: an unfinished copy that must neither
             // be taken for the kept file nor be left behind.
             s.put("wdcs0.cld.part", oldFile.left(oldFile.size() / 3));
             s.put("wdcs1.cld", newFile);
         },
         Old, undone},
        {"renamed, the old file not yet removed",
         [&](Scene &s) {
             s.put("wdcs.cld", newFile);
             // From the rename on, the swap counts as done: the new data stays, and only the kept
             // old file has to go.
             s.put("wdcs0.cld", oldFile);
         },
         New, finished},
        {"renamed, and the first write to the new file killed",
         [&](Scene &s) {
             s.put("wdcs.cld", newFile);
             s.put("wdcs0.cld", oldFile);
             // Has to come last, because it freezes the whole folder, the kept old file included.
             // The hot journal belongs to the new file and must be rolled back, not taken for
             // damage.
             s.writeKilled("wdcs.cld");
         },
         New, finished},
        // The new file lost by a power cut after the rename: the old one comes back.
        {"renamed, the new file empty", [&](Scene &s) {
             // An empty byte array leaves a file of 0 bytes: the name survived, the contents did
             // not.
             s.put("wdcs.cld", {});
             s.put("wdcs0.cld", oldFile);
         },
         Old, "原数据文件 wdcs0.cld 完好，已放回原处"},
        {"renamed, the new file torn", [&](Scene &s) {
             s.put("wdcs.cld", garbage);
             // The journal of the torn file must go as well; otherwise it would lie beside the old
             // file once that is back under the name wdcs.cld.
             s.put("wdcs.cld-journal", garbage.left(700));
             s.put("wdcs0.cld", oldFile);
         },
         Old, "原数据文件 wdcs0.cld 完好，已放回原处"},
        {"the data file gone, the old one kept", [&](Scene &s) { s.put("wdcs0.cld", oldFile); }, Old,
         "原数据文件 wdcs0.cld 完好，已放回原处"},
        {"the data file and its kept name both torn, the incoming file whole",
         [&](Scene &s) {
             s.put("wdcs.cld", garbage);
             // The link makes both names share the garbage, so the incoming file is the only whole
             // one left to take.
             s.link("wdcs0.cld", "wdcs.cld");
             s.put("wdcs1.cld", newFile);
         },
         New, "新数据文件 wdcs1.cld 完好，已换上"},
        {"a super-journal and a copy's temporary file of no one",
         [&](Scene &s) {
             s.put("wdcs.cld", oldFile);
             // Neither stray file belongs to a swap. The data file is whole, so they are just
             // removed and the log says so.
             s.put("wdcs.cld-mj0A1B2C9D3", garbage.left(100));
             s.put("qt_temp.Xk3fQa", oldFile.left(5000));
         },
         Old, "删除了中断时留下的"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.lay(scene);
        // Ends the whole test when a layout failed, since start-up on a half-laid folder would
        // only report misleading errors.
        if (HasFatalFailure())
            return;
        // Listed before start-up changes the folder, so that a failure can tell what it had to
        // work with.
        const QStringList laid = scene.files();
        QString logged;
        int shown = 0;
        ASSERT_TRUE(scene.startUp(&logged, &shown)) << laid.join(' ').toStdString() << "\n" << logged.toStdString();
        // A swap that could be settled is told in the log only; the user sees no message.
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(Scene::openData(), c.data);
        DataModule::attach(nullptr);
        EXPECT_EQ(scene.files(), QStringList{"wdcs.cld"}) << "laid out: " << laid.join(' ').toStdString();
        EXPECT_TRUE(logged.contains(c.logged)) << logged.toStdString();
        // The log says that a swap was interrupted in each of these cases, besides the line on how
        // it was settled.
        EXPECT_TRUE(logged.contains("上次的数据压缩或恢复中断了")) << logged.toStdString();
    }
}

TEST(InterruptedSwapTest, WithoutAWholeDataFileNothingIsRemoved)
{
    const QByteArray newFile = dataFileBytes(New);
    const QByteArray garbage = QByteArray("no database here ").repeated(300);
    struct Case
    {
        // There is no expected organisation name here, as start-up must fail in both cases and
        // leave no data open.
        const char *name;
        std::function<void(Scene &)> lay;
        const char *logged;
    };
    const Case cases[] = {
        {"every copy torn",
         [&](Scene &s) {
             s.put("wdcs.cld", garbage);
             s.link("wdcs0.cld", "wdcs.cld");
             // 2000 of the 5100 bytes of garbage, so the incoming file is torn in another way than
             // the two linked names.
             s.put("wdcs1.cld", garbage.left(2000));
         },
         "中断时留下的文件也没有一个完好，全部保留"},
        // A data file that cannot be read now is not given up for another one.
        {"the data file cannot be opened now",
         [&](Scene &s) {
             // A folder in the file's place: the name exists but cannot be opened. That proves no
             // damage, so the whole incoming file beside it must not be swapped in.
             QDir().mkpath(s.in("wdcs.cld"));
             s.put("wdcs1.cld", newFile);
         },
         "数据文件现在打不开"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.lay(scene);
        const QStringList laid = scene.files();
        QString logged;
        int shown = 0;
        EXPECT_FALSE(scene.startUp(&logged, &shown));
        // With no data to work on, the user has to be told, and exactly once.
        EXPECT_EQ(shown, 1);
        // The same names as before start-up. What might still be rescued by hand stays where it
        // was.
        EXPECT_EQ(scene.files(), laid);
        EXPECT_TRUE(logged.contains(QString::fromUtf8(c.logged))) << logged.toStdString();
    }
}

TEST(InterruptedSwapTest, ACompactionOrRestoreKilledAtAnyStepIsSettledAtTheNextStart)
{
    const QByteArray oldFile = dataFileBytes(Old);
    // The backup lies outside the scenes, because each case gets a new program folder and all the
    // restores read this one file.
    QTemporaryDir away;
    const QString backup = away.filePath("wdcs.clb");
    {
        // A backup made by the release before, which the restore brings up to date first.
        QFile f(backup);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dataFileBytes(New, true));
    }
    struct Case
    {
        const char *operation;
        const char *killedBefore; // the first step that starts so
        QString data;
        const char *logged;
    };
    // A compaction rewrites the same data, so Old is expected even after its rename and only the
    // log tells finished from undone. A restore brings other data: Old up to the rename, New once
    // only the removal of wdcs0.cld is left.
    const Case cases[] = {
        {"compact", "delete wdcs.cld-mj", Old, "还没有换上：撤销"},
        {"compact", "flush wdcs1.cld.part", Old, "还没有换上：撤销"},
        {"compact", "rename wdcs1.cld.part wdcs1.cld", Old, "还没有换上：撤销"},
        {"compact", "link wdcs.cld wdcs0.cld", Old, "还没有换上：撤销"},
        {"compact", "rename wdcs1.cld wdcs.cld", Old, "还没有换上：撤销"},
        {"compact", "remove wdcs0.cld", Old, "已经换上，而且完好：完成"},
        {"restore", "delete wdcs1.cld.part-journal", Old, "还没有换上：撤销"},
        {"restore", "flush wdcs1.cld.part", Old, "还没有换上：撤销"},
        {"restore", "rename wdcs1.cld wdcs.cld", Old, "还没有换上：撤销"},
        {"restore", "remove wdcs0.cld", New, "已经换上，而且完好：完成"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " killed before " + c.killedBefore);
        Scene scene;
        scene.put("wdcs.cld", oldFile);
        QProcess helper;
        // The scene must exist by now: the helper finds the program folder and the key in the
        // environment it inherits.
        helper.start(SWAP_CRASH_HELPER, {c.operation, c.killedBefore, backup});
        ASSERT_TRUE(helper.waitForStarted());
        QByteArray said;
        // Output may come in pieces, so it is gathered up to the first line end. A wait that
        // brings nothing within 20 seconds, or a helper that has ended, stops the loop and the
        // assertion below shows what was said.
        while (!said.contains('\n') && helper.waitForReadyRead(20000))
            said += helper.readAllStandardOutput();
        // The kill waits for this line, so it hits the named step and not some moment near it.
        // Only the beginning is compared: "delete wdcs.cld-mj" fits whatever ending the
        // super-journal's name has.
        ASSERT_TRUE(said.startsWith("paused at " + QByteArray(c.killedBefore))) << said.toStdString();
        ::kill(pid_t(helper.processId()), SIGKILL);
        ASSERT_TRUE(helper.waitForFinished());
        // Shows that the helper died of the signal and did not end by itself.
        ASSERT_EQ(helper.exitStatus(), QProcess::CrashExit);
        const QStringList laid = scene.files();
        // With the data file alone in the folder, start-up would have nothing to settle and the
        // case would pass for nothing.
        ASSERT_GT(laid.size(), 1) << "the kill left the swap's files behind";

        QString logged;
        ASSERT_TRUE(scene.startUp(&logged)) << laid.join(' ').toStdString() << "\n" << logged.toStdString();
        EXPECT_EQ(Scene::openData(), c.data);
        DataModule::attach(nullptr);
        EXPECT_EQ(scene.files(), QStringList{"wdcs.cld"}) << "laid out: " << laid.join(' ').toStdString();
        EXPECT_TRUE(logged.contains(QString::fromUtf8(c.logged))) << logged.toStdString();
    }
}

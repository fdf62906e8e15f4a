// Opening a data file: any bytes are refused as no data file of this system (the
// engine's refusal, never a crash nor another kind of failure), or open whole at the current
// schema version; what the probe says, opening does. Fuzzed bytes never pass the cipher's check, so
// most inputs are taken as an unencrypted database and copied into a keyed file first: its tables,
// rows and version reach the program's reading of a file.
#include "FuzzCommon.h"

#include "core/DataFile.h"
#include "core/DbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace bedrent;

namespace {

QString show(const char *step, const QString &detail)
{
    return QStringLiteral("%1: %2").arg(QLatin1StringView(step), detail);
}

// Refused with the engine's refusal, or opened at the current version.
bool opens(const QString &path, const QString &key, QString &why)
{
    try {
        const auto db = DataFile::open(path, key);
        FUZZ_CHECK(db->schemaVersion() == DataFile::SchemaVersion, show("opened", QString::number(db->schemaVersion())));
        return true;
    } catch (const DbError &e) {
        why = e.message();
        return false;
    } catch (const std::exception &e) {
        FUZZ_CHECK(false, show("open failed with no refusal", QString::fromUtf8(e.what())));
    }
    return false;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

// The unencrypted database in `plain` copied into a new file keyed as the program keys its own;
// false when the engine cannot read it whole.
bool keyedCopy(const QString &plain, const QString &path)
{
    sqlite3 *db = nullptr;
    // (Create, so that the attached file may be made.)
    bool ok = sqlite3_open_v2(QFile::encodeName(plain).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr)
              == SQLITE_OK;
    int version = 0;
    sqlite3_stmt *st = nullptr;
    if (ok && sqlite3_prepare_v2(db, "pragma user_version", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    const QByteArray script = "attach database '" + QFile::encodeName(path) + "' as keyed key \"" + fuzz::RawKey.toUtf8()
                              + "\"; select sqlcipher_export('keyed'); pragma keyed.user_version = "
                              + QByteArray::number(version) + "; detach keyed;";
    ok = ok && sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && qEnvironmentVariableIsSet("BEDRENT_FUZZ_VERBOSE"))
        std::fprintf(stderr, "copy: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::startApplication();
    static QTemporaryDir dir;
    fuzz::Input in(data, size);
    const QString key = fuzz::RawKey;
    const QString path = dir.filePath(QStringLiteral("wdcs.cld"));
    const QString plain = dir.filePath(QStringLiteral("plain.db"));
    QFile::remove(path);
    if (in.below(4) == 0) {
        writeFile(path, in.restBytes());
    } else {
        QFile::remove(plain);
        writeFile(plain, in.restBytes());
        if (!keyedCopy(plain, path)) {
            if (qEnvironmentVariableIsSet("BEDRENT_FUZZ_VERBOSE"))
                std::fprintf(stderr, "not a database the engine copies whole\n");
            return 0;
        }
    }

    const DataFile::Probe probe = DataFile::probe(path, key);
    FUZZ_CHECK(probe.state == DataFile::Probe::Whole || probe.state == DataFile::Probe::NoDataFile,
               show("probe", QString::number(probe.state) + u' ' + probe.detail));
    QString why;
    const bool opened = opens(path, key, why);
    // On replay, what each input came to.
    static const bool verbose = qEnvironmentVariableIsSet("BEDRENT_FUZZ_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "probe %d opened %d %s\n", int(probe.state), int(opened), why.toUtf8().constData());
    if (probe.state == DataFile::Probe::NoDataFile)
        FUZZ_CHECK(!opened, show("opened what the probe refused", probe.detail));
    if (opened) {
        // Opened once, it is whole from then on.
        const DataFile::Probe again = DataFile::probe(path, key);
        FUZZ_CHECK(again.state == DataFile::Probe::Whole, show("probe after open", again.detail));
        FUZZ_CHECK(opens(path, key, why), show("second open", why));
    }
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    return 0;
}

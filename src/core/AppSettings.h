#pragma once

#include "core/ServerSettings.h"

#include <QString>

namespace bedrent {

// Where the program keeps its files and the few values configured outside the database
// (INI file bedrent.INI in the program folder, section [wdcsms]).
// An installed copy cannot write beside itself, so its "program folder" is a folder of the user's.
class AppSettings
{
public:
    // BEDRENT_HOME when set; else $XDG_DATA_HOME/bedrent for an installed copy; else the folder
    // of the executable.
    static QString programDir();
    // The rule of programDir() on its inputs. A copy counts as installed when it runs from the
    // bin folder of the install prefix it was built for (installedDir).
    static QString programDirFor(const QString &home, const QString &executableDir,
                                 const QString &installedDir, const QString &userDataDir);
    // data/wdcs.cld in the program folder.
    static QString dataFilePath();
    static QString iniPath();

    // Key of the data file: BEDRENT_DB_PASSWORD, else INI key DbPassword, else the default.
    static QString dbPassword();
    // The database server several desks share: keys ServerHost, ServerPort, ServerDatabase,
    // ServerUser, ServerPassword, ServerSslMode, each overridden by BEDRENT_SERVER_HOST, _PORT,
    // _DATABASE, _USER, _PASSWORD, _SSLMODE. Without a host the desk uses its data file. Without
    // a password the client library's own (PGPASSWORD, ~/.pgpass) is used.
    static ServerSettings server();
    // Folder of the exit backups: BEDRENT_BACKUP_DIR, else INI key BackupDir, else ~/lzbak
    // (D:\lzbak on Windows).
    static QString backupDir();

    // Input-method name of the Chinese text fields (INI key Input); empty when unset.
    static QString inputMethod();
    static void setInputMethod(const QString &name);

    // Reads one value of section [wdcsms]; empty when the file, section or key is missing.
    static QString iniValue(const QString &key);
    static void setIniValue(const QString &key, const QString &value);
};

} // namespace bedrent

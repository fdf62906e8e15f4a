#pragma once

#include <QString>

namespace bedrent {

// Where the program keeps its files and the few values configured outside the database
// (INI file bedrent.INI in the program folder, section [wdcsms]).
class AppSettings
{
public:
    // The folder of the executable, unless BEDRENT_HOME names another one.
    static QString programDir();
    // data/wdcs.cld in the program folder.
    static QString dataFilePath();
    static QString iniPath();

    // Key of the data file: BEDRENT_DB_PASSWORD, else INI key DbPassword, else the default.
    static QString dbPassword();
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

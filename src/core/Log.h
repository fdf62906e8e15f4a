#pragma once

#include <QString>

namespace bedrent {

// The program's log, `bedrent.log` in the program folder, kept to a few MB by rotation. It holds
// start-up, logins, refused and failed actions and backups; never a password or a key, and of the
// customers nothing beyond bed and bill numbers.
class Log
{
public:
    enum class Level { Info, Warning, Error };

    // Where the log goes; until set (tests), lines are dropped.
    static void open(const QString &folder);
    static void close();
    static void write(Level level, const QString &line);
    static void info(const QString &line) { write(Level::Info, line); }
    static void warning(const QString &line) { write(Level::Warning, line); }
    static void error(const QString &line) { write(Level::Error, line); }

    // The file now written; empty when closed.
    static QString path();
    // Rotation: past this size the file becomes bedrent.log.1 (the older .1 becomes .2, and so on).
    static constexpr qint64 MaxBytes = 1024 * 1024;
    static constexpr int KeptFiles = 3;
};

} // namespace bedrent

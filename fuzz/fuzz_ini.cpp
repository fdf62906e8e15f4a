// The INI file in the program folder: any bytes read without harm; a value the program writes
// reads back as written and leaves the other keys as they were; a key written by hand as
// "Key=value" under [wdcsms] reads as its value, as the system's profile functions read it.
#include "FuzzCommon.h"

#include "core/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace bedrent;

namespace {

const QStringList Keys{QStringLiteral("Input"), QStringLiteral("DbPassword"), QStringLiteral("BackupDir"),
                       QStringLiteral("ServerHost"), QStringLiteral("ServerPassword")};

// Each input gets a folder of its own: Qt keeps what it read of a file by its name.
QString freshHome()
{
    static QTemporaryDir root;
    static int n = 0;
    const QString home = root.filePath(QString::number(++n));
    QDir().mkpath(home);
    qputenv("BEDRENT_HOME", home.toUtf8());
    return home;
}

void write(const QByteArray &bytes)
{
    QFile f(AppSettings::iniPath());
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

QString show(const QString &key, const QString &got, const QString &want, const QByteArray &file)
{
    return QStringLiteral("key %1 read \"%2\" wanted \"%3\" file:\n%4")
        .arg(key, got, want, QString::fromUtf8(file));
}

QByteArray fileBytes()
{
    QFile f(AppSettings::iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A value as a hand-written line holds it: one line of printable text, no surrounding blanks or quotes.
QString handValue(QString v)
{
    for (QChar &c : v) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    }
    const auto quote = [](QChar c) { return c == u'"' || c == u'\''; };
    for (v = v.trimmed(); !v.isEmpty() && (quote(v.front()) || quote(v.back())); v = v.trimmed()) {
        if (quote(v.front()))
            v.remove(0, 1);
        else
            v.chop(1);
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::startApplication();
    const QString home = freshHome();
    fuzz::Input in(data, size);
    const int mode = in.below(3);
    const QString key = Keys[in.below(int(Keys.size()))];

    if (mode == 0) {
        // Any file: reading never fails, and a written value comes back, the others unchanged.
        const QString value = in.text(in.byte());
        write(in.restBytes());
        QStringList before;
        for (const QString &k : Keys)
            before << AppSettings::iniValue(k);
        const QByteArray file = fileBytes();
        AppSettings::setIniValue(key, value);
        // A value is one line.
        QString want = value;
        want.replace(u'\r', u' ').replace(u'\n', u' ');
        FUZZ_CHECK(AppSettings::iniValue(key) == want, show(key, AppSettings::iniValue(key), want, file));
        for (int i = 0; i < Keys.size(); ++i) {
            if (Keys[i] != key)
                FUZZ_CHECK(AppSettings::iniValue(Keys[i]) == before[i],
                           show(Keys[i], AppSettings::iniValue(Keys[i]), before[i], file));
        }
    } else {
        // A file as an operator writes it with a text editor: names in any case, comments, the
        // same key in another section.
        const QString value = handValue(in.rest());
        const QByteArray eol = mode == 1 ? "\r\n" : "\n";
        const QByteArray name = mode == 1 ? key.toUtf8() : key.toLower().toUtf8();
        const QByteArray file = "; desk settings" + eol + "[other]" + eol + key.toUtf8() + "=not this" + eol
                                + (mode == 1 ? "[wdcsms]" : " [WDCSMS] ") + eol + "; " + name + "=nor this" + eol
                                + name + " = " + value.toUtf8() + eol;
        write(file);
        FUZZ_CHECK(AppSettings::iniValue(key) == value, show(key, AppSettings::iniValue(key), value, file));
    }
    QDir(home).removeRecursively();
    return 0;
}

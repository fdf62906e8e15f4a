// The floors of start-up, as whole processes: a bare Qt dialog that opens the keyed data file,
// shown and painted ("dialog FILE KEY"); a bare Qt main window shown, printing its resident
// memory ("mainwindow").
#include "core/Database.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

class QuitOncePainted : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "dialog") == 0) {
        auto db = bedrent::Database::open(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        QDialog dialog;
        dialog.resize(360, 210);
        QuitOncePainted quit;
        dialog.installEventFilter(&quit);
        dialog.show();
        return app.exec() == 0 && db->isOpen() ? 0 : 1;
    }
    if (argc >= 2 && std::strcmp(argv[1], "mainwindow") == 0) {
        QMainWindow window;
        window.resize(1100, 760);
        window.show();
        QTimer::singleShot(300, &app, [] {
            std::printf("%ld\n", residentKiB());
            QCoreApplication::quit();
        });
        return app.exec();
    }
    return 2;
}

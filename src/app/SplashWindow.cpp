/*
 * Paints a fixed-size start-up picture, centred on the primary screen: a green gradient with the
 * system name and a waiting message.
 */
#include "app/SplashWindow.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace bedrent {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(500, 228);
    setAccessibleName(QStringLiteral("岚舟医院租床管理系统"));
    // The fixed size must be set first because rect() enters the sum: on a 1920 by 1080 screen at
    // the origin, (959, 539) minus (249, 113) puts the corner at (710, 426).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(40, 120, 90));
    g.setColorAt(1, QColor(200, 235, 215));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    // Centred between y 40 and 138 of the 228 pixels; the message below is centred between 120 and
    // 188.
    p.drawText(rect().adjusted(0, 40, 0, -90), Qt::AlignCenter, QStringLiteral("岚舟医院租床管理系统"));
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(20, 60, 45));
    p.drawText(rect().adjusted(0, 120, 0, -40), Qt::AlignCenter, QStringLiteral("8.2版   正在启动，请稍候……"));
}

} // namespace bedrent

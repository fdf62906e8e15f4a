#include "ui/Look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QTabBar>

namespace bedrent::look {

namespace {

QString hex(QRgb c)
{
    return QColor(c).name();
}

// The first installed sans serif family that writes simplified Chinese.
QString chineseSans()
{
    const QStringList installed = QFontDatabase::families();
    for (const char *family : {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Source Han Sans SC", "Microsoft YaHei"})
        if (installed.contains(QString::fromUtf8(family)))
            return QString::fromUtf8(family);
    for (const QString &family : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
        if (!family.contains(QLatin1String("Mono")) && !family.contains(QLatin1String("Serif")))
            return family;
    return {};
}

class PaintedEngine : public QIconEngine
{
public:
    explicit PaintedEngine(Painter paint) : m_paint(std::move(paint)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        const int side = std::min(rect.width(), rect.height());
        const QRectF box(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0, side, side);
        m_paint(*painter, box);
        painter->restore();
    }
    // Asked at the device pixels it is shown at (QIcon multiplies by the ratio first).
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QIconEngine *clone() const override { return new PaintedEngine(m_paint); }
    QString key() const override { return QStringLiteral("bedrent-painted"); }

private:
    Painter m_paint;
};

// A unit square mapped onto `box`, a pen of `width` in units of that square.
void toBox(QPainter &p, const QRectF &box)
{
    p.translate(box.topLeft());
    p.scale(box.width(), box.height());
}

QPen pen(QColor c, double width)
{
    QPen p(c, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

const QColor Ink(0x2a, 0x4a, 0x6e);
const QColor Accent(0x2a, 0x66, 0xc8);

// A triangle pointing left or right, with a bar before it for the first and last page.
QIcon arrow(bool right, bool bar)
{
    return paintedIcon([right, bar](QPainter &p, const QRectF &box) {
        toBox(p, box);
        if (right) {
            p.translate(1, 0);
            p.scale(-1, 1);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        QPainterPath t;
        const double tip = bar ? 0.3 : 0.22;
        t.moveTo(tip, 0.5);
        t.lineTo(tip + 0.5, 0.18);
        t.lineTo(tip + 0.5, 0.82);
        t.closeSubpath();
        p.drawPath(t);
        if (bar)
            p.drawRect(QRectF(0.14, 0.18, 0.1, 0.64));
    });
}

} // namespace

void apply(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont f = app.font();
    if (const QString family = chineseSans(); !family.isEmpty())
        f.setFamilies({family});
    if (f.pointSizeF() < MinimumPoints)
        f.setPointSizeF(MinimumPoints);
    app.setFont(f);
}

void makeHeaderStrip(QFrame *strip)
{
    // The sheet sits on the strip alone, so that no other widget pays for its rules.
    strip->setProperty("headerStrip", true);
    strip->setStyleSheet(QStringLiteral("QFrame[headerStrip=\"true\"] { background: %1; }"
                                        "QFrame[headerStrip=\"true\"] QLabel { color: %2; font-weight: bold; }"
                                        "QFrame[headerStrip=\"true\"] QToolButton { color: #1d3b22; background: #e9f6eb;"
                                        " border: 1px solid #1f6a2b; border-radius: 3px; padding: 2px 10px; }"
                                        "QFrame[headerStrip=\"true\"] QToolButton:hover { background: white; }"
                                        "QFrame[headerStrip=\"true\"] QToolButton:pressed { background: #c6e3cb; }")
                             .arg(hex(Strip), hex(StripText)));
}

QIcon paintedIcon(Painter paint)
{
    return QIcon(new PaintedEngine(std::move(paint)));
}

QPixmap paintedPixmap(QSize size, const Painter &paint)
{
    const qreal dpr = std::max<qreal>(1, qApp ? qApp->devicePixelRatio() : 1);
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

QIcon printIcon()
{
    return paintedIcon([](QPainter &p, const QRectF &box) {
        toBox(p, box);
        p.setPen(pen(Ink, 0.06));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.28, 0.1, 0.44, 0.3));
        p.setBrush(QColor(0xc9, 0xd6, 0xe8));
        p.drawRoundedRect(QRectF(0.1, 0.38, 0.8, 0.32), 0.06, 0.06);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.28, 0.58, 0.44, 0.3));
        p.drawLine(QPointF(0.36, 0.7), QPointF(0.64, 0.7));
        p.drawLine(QPointF(0.36, 0.79), QPointF(0.58, 0.79));
    });
}

QIcon saveIcon()
{
    return paintedIcon([](QPainter &p, const QRectF &box) {
        toBox(p, box);
        p.setPen(pen(Ink, 0.06));
        p.setBrush(QColor(0xc9, 0xd6, 0xe8));
        p.drawRoundedRect(QRectF(0.14, 0.14, 0.72, 0.72), 0.06, 0.06);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.3, 0.14, 0.4, 0.24));
        p.drawRect(QRectF(0.26, 0.52, 0.48, 0.34));
    });
}

QIcon firstPageIcon() { return arrow(false, true); }
QIcon previousPageIcon() { return arrow(false, false); }
QIcon nextPageIcon() { return arrow(true, false); }
QIcon lastPageIcon() { return arrow(true, true); }

QIcon closeIcon()
{
    return paintedIcon([](QPainter &p, const QRectF &box) {
        toBox(p, box);
        p.setPen(pen(QColor(0xb0, 0x20, 0x20), 0.12));
        p.drawLine(QPointF(0.25, 0.25), QPointF(0.75, 0.75));
        p.drawLine(QPointF(0.75, 0.25), QPointF(0.25, 0.75));
    });
}

QIcon folderIcon()
{
    return paintedIcon([](QPainter &p, const QRectF &box) {
        toBox(p, box);
        p.setPen(pen(QColor(0x9a, 0x6a, 0x10), 0.06));
        p.setBrush(QColor(0xf6, 0xc8, 0x5f));
        QPainterPath f;
        f.moveTo(0.1, 0.25);
        f.lineTo(0.4, 0.25);
        f.lineTo(0.48, 0.34);
        f.lineTo(0.9, 0.34);
        f.lineTo(0.9, 0.8);
        f.lineTo(0.1, 0.8);
        f.closeSubpath();
        p.drawPath(f);
    });
}

} // namespace bedrent::look

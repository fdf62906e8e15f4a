/*
 * Lays out the panel from top to bottom and then only passes texts in and out of its labels. A
 * one-second timer drives the clock labels and touches nothing else; the rental values change only
 * through clear(), setType() and setValue(). Enter in the find box is passed on as a signal, and
 * the search itself is left to the listener.
 */
#include "app/board/InfoPanel.h"

#include "app/board/BedIcons.h"
#include "core/Clock.h"
#include "ui/Look.h"
#include "ui/ValueLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Needs a valid date: dayOfWeek() runs from 1 for Monday to 7 for Sunday, but gives 0 for an
// invalid date, which would index before the array.
QString weekday(const QDate &d)
{
    static const QString names[7] = {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                     QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                                     QStringLiteral("星期日")};
    return names[d.dayOfWeek() - 1];
}

// The picture at the foot of the panel: a green cross (the red cross on white is a protected
// emblem) with the service's name.
QPixmap emblem(int width, int height)
{
    // The positions hang on the size given. For 166 by 110 the card spans 4 to 106 in height, the
    // disc is centred at (83, 47), and the caption takes 77 to 101, just inside the card's lower
    // edge.
    return look::paintedPixmap(QSize(width, height), [width, height](QPainter &p, const QRectF &) {
        const QRectF card(4, 4, width - 8, height - 8);
        QLinearGradient g(card.topLeft(), card.bottomLeft());
        g.setColorAt(0, QColor(0xE8, 0xF4, 0xEA));
        g.setColorAt(1, QColor(0xC6, 0xE3, 0xCB));
        p.setPen(QPen(QColor(0x5D, 0x9C, 0x67), 1.5));
        p.setBrush(g);
        p.drawRoundedRect(card, 10, 10);
        const QPointF c(width / 2.0, height / 2.0 - 8);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 26, 26);
        p.setBrush(QColor(0x2E, 0x8B, 0x57));
        // Two bars of 14 by 38 crossed on the disc's centre; they reach 19 from it and so stay
        // inside the radius of 26.
        p.drawRoundedRect(QRectF(c.x() - 7, c.y() - 19, 14, 38), 2, 2);
        p.drawRoundedRect(QRectF(c.x() - 19, c.y() - 7, 38, 14), 2, 2);
        p.setPen(QColor(0x2F, 0x5E, 0x37));
        QFont f = p.font();
        f.setPointSizeF(f.pointSizeF() * 1.05);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(card.left(), c.y() + 30, card.width(), 24), Qt::AlignCenter, QStringLiteral("岚舟医院租床"));
    });
}

} // namespace

QString InfoPanel::caption(Field field)
{
    switch (field) {
    case Customer: return QStringLiteral("顾客姓名：");
    case Price: return QStringLiteral("出租单价：");
    case Start: return QStringLiteral("出租时间：");
    case Elapsed: return QStringLiteral("已用时间：");
    case Deposit: return QStringLiteral("已交押金：");
    case Due: return QStringLiteral("应收金额：");
    // Named instead of a default branch, so a compiler can warn when a new field has no caption.
    case FieldCount: break;
    }
    return {};
}

InfoPanel::InfoPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFixedWidth(Width);
    setFrameShape(QFrame::StyledPanel);
    // The palette's window colour set below is painted only when the background is filled
    // automatically.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFB));
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    // Clock: decoration, never a trigger of work.
    auto *clock = new QFrame(this);
    clock->setObjectName(QStringLiteral("clockFrame"));
    // The background is tied to the object name, so the labels inside do not get a box of their
    // own; the QLabel rule turns both clock labels white.
    clock->setStyleSheet(QStringLiteral("#clockFrame { background: #1f4f9c; border-radius: 5px; } QLabel { color: white; }"));
    auto *clockLayout = new QVBoxLayout(clock);
    clockLayout->setContentsMargins(4, 4, 4, 4);
    clockLayout->setSpacing(0);
    m_time = new QLabel(clock);
    m_time->setObjectName(QStringLiteral("clockTime"));
    m_time->setAlignment(Qt::AlignCenter);
    QFont big = m_time->font();
    // Scaled from the label's own font, so the clock follows the application's font size: 10
    // points become 18.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    m_time->setFont(big);
    m_date = new QLabel(clock);
    m_date->setAlignment(Qt::AlignCenter);
    clockLayout->addWidget(m_time);
    clockLayout->addWidget(m_date);
    layout->addWidget(clock);

    // Rental-type caption with a small picture.
    auto *typeRow = new QHBoxLayout;
    typeRow->setSpacing(4);
    auto *typePicture = new QLabel(this);
    typePicture->setPixmap(BedIcons::pixmap(BedIcons::Free, 22));
    typeRow->addWidget(typePicture);
    m_type = new QLabel(this);
    m_type->setObjectName(QStringLiteral("typeCaption"));
    QFont bold = m_type->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_type->setFont(bold);
    m_type->setStyleSheet(QStringLiteral("color: #1f4f9c;"));
    // A type name is shown literally, even if it contains characters that look like markup.
    m_type->setTextFormat(Qt::PlainText);
    m_type->setWordWrap(true);
    typeRow->addWidget(m_type, 1);
    layout->addLayout(typeRow);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(5);
    for (int f = 0; f < FieldCount; ++f) {
        auto *label = new QLabel(caption(Field(f)), this);
        m_values[f] = new ValueLabel(label, this);
        // Object names count from 1 while the fields count from 0: Customer is value1 and Due is
        // value6.
        m_values[f]->setObjectName(QStringLiteral("value%1").arg(f + 1));
        m_values[f]->setWordWrap(true); // a long name takes a second line rather than being cut
        m_values[f]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_values[f]->setMinimumWidth(0);
        // The text's own width is ignored, so a long value wraps inside the column instead of
        // pushing against the panel's fixed width.
        m_values[f]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_values[f]->setStyleSheet(QStringLiteral("color: #a01818;"));
        grid->addWidget(label, f, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(m_values[f], f, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // Takes the spare height, which keeps the find box and the picture at the foot.
    layout->addStretch(1);

    auto *findLabel = new QLabel(QStringLiteral("快速查找："), this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("Edit1"));
    m_find->setAccessibleName(QStringLiteral("快速查找"));
    m_find->setPlaceholderText(QStringLiteral("输入编号后按回车"));
    findLabel->setBuddy(m_find);
    layout->addWidget(findLabel);
    layout->addWidget(m_find);
    // The box is not emptied here, so the typed text stays until someone clears it.
    connect(m_find, &QLineEdit::returnPressed, this, [this] { Q_EMIT quickFindEntered(m_find->text()); });

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Animate1"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(emblem(Width - 14, 110));
    layout->addWidget(picture);

    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this, &InfoPanel::tick);
    m_clock->start(1000);
    // The first timeout comes a second after the start; this call fills the clock at once.
    tick();
    // Sets the starting texts, so it must come after the loop that creates the value labels.
    clear();
}

void InfoPanel::tick()
{
    // Read once, so that time and date belong to the same moment even at midnight.
    const QDateTime now = Clock::now();
    m_time->setText(now.toString(QStringLiteral("HH:mm:ss")));
    m_date->setText(now.toString(QStringLiteral("yyyy年M月d日 ")) + weekday(now.date()));
}

void InfoPanel::clear()
{
    m_type->setText(QStringLiteral("出租类型"));
    for (ValueLabel *v : m_values)
        v->clearValue();
}

void InfoPanel::setType(const QString &type)
{
    m_type->setText(type);
}

QString InfoPanel::type() const
{
    return m_type->text();
}

// The field indexes the array unchecked, so FieldCount must not be passed.
void InfoPanel::setValue(Field field, const QString &text)
{
    m_values[field]->setValue(text);
}

QString InfoPanel::value(Field field) const
{
    return m_values[field]->value();
}

} // namespace bedrent

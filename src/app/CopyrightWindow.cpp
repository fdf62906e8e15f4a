#include "app/CopyrightWindow.h"

#include "app/board/BedIcons.h"
#include "core/Session.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CopyrightWindow::CopyrightWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TbqxxForm"));
    setWindowTitle(QStringLiteral("版权信息"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto *top = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setPixmap(BedIcons::pixmap(BedIcons::Rented, 64));
    top->addWidget(picture, 0, Qt::AlignTop);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("Label1"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setText(QStringLiteral("岚舟医院租床管理系统  8.2版"));
    QFont f = m_titleLabel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    m_titleLabel->setFont(f);
    top->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    layout->addLayout(top);

    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setObjectName(QStringLiteral("Label2"));
    // A QLabel otherwise guesses whether its text is rich text. Plain text keeps an organisation
    // name containing angle brackets or an ampersand exactly as entered.
    m_noticeLabel->setTextFormat(Qt::PlainText);
    m_noticeLabel->setWordWrap(true);
    m_noticeLabel->setMinimumWidth(380);
    layout->addWidget(m_noticeLabel);

    m_okButton = new QPushButton(QStringLiteral("确定"), this);
    m_okButton->setObjectName(QStringLiteral("BitBtn1"));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_okButton, 0, Qt::AlignRight);
    // The hint is measured while the notice is still empty, and expandedTo() takes the larger
    // value of each dimension: a hint of 428 by 200 gives 440 by 260. The size then stays fixed,
    // whatever the notice says.
    setFixedSize(sizeHint().expandedTo(QSize(440, 260)));
}

void CopyrightWindow::showEvent(QShowEvent *event)
{
    // The licensed organisation may have been renamed since the window was first shown.
    const QString organisation = Session::organisation();
    // An empty organisation name is replaced by a bracketed remark, so the last line never ends
    // after its colon.
    m_noticeLabel->setText(QStringLiteral("版权所有 © 岚舟医院租床管理系统开发组。保留一切权利。\n\n"
                                   "本软件受著作权法保护。未经书面许可，不得复制、修改、出租或转让本软件的全部或任何部分。\n\n"
                                   "本软件使用单位：%1")
                        .arg(organisation.isEmpty() ? QStringLiteral("（尚未设置）") : organisation));
    // The base class handles the event after the text is set, so the window does not appear with
    // the previous name.
    QDialog::showEvent(event);
}

QString CopyrightWindow::text() const
{
    return m_titleLabel->text() + u'\n' + m_noticeLabel->text();
}

} // namespace bedrent

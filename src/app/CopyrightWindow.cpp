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
    setObjectName(QStringLiteral("bqxxForm"));
    setWindowTitle(QStringLiteral("版权信息"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto *top = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setPixmap(BedIcons::pixmap(BedIcons::Rented, 64));
    top->addWidget(picture, 0, Qt::AlignTop);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("岚舟医院租床管理系统  8.2版"));
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    Label1->setFont(f);
    top->addWidget(Label1, 1, Qt::AlignVCenter);
    layout->addLayout(top);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setMinimumWidth(380);
    layout->addWidget(Label2);

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    setFixedSize(sizeHint().expandedTo(QSize(440, 260)));
}

void CopyrightWindow::showEvent(QShowEvent *event)
{
    // The licensed organisation may have been renamed since the window was first shown.
    const QString organisation = Session::organisation();
    Label2->setText(QStringLiteral("版权所有 © 岚舟医院租床管理系统开发组。保留一切权利。\n\n"
                                   "本软件受著作权法保护。未经书面许可，不得复制、修改、出租或转让本软件的全部或任何部分。\n\n"
                                   "本软件使用单位：%1")
                        .arg(organisation.isEmpty() ? QStringLiteral("（尚未设置）") : organisation));
    QDialog::showEvent(event);
}

QString CopyrightWindow::text() const
{
    return Label1->text() + u'\n' + Label2->text();
}

} // namespace bedrent

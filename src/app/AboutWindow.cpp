/*
 * Builds a dialog of fixed content: a bold title, a read-only description and a button that closes
 * it. The constructor sets all the text, so the window needs no preparation before it is shown,
 * and text() reads the same words back from the widgets.
 */
#include "app/AboutWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace bedrent {

AboutWindow::AboutWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TxtjsForm"));
    setWindowTitle(QStringLiteral("软件简介"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(10);
    m_titleLabel = new QLabel(QStringLiteral("岚舟医院租床管理系统  8.2版"), this);
    m_titleLabel->setObjectName(QStringLiteral("Label1"));
    QFont f = m_titleLabel->font();
    f.setBold(true);
    // The title size follows the font the label inherits, so 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_titleLabel->setFont(f);
    layout->addWidget(m_titleLabel);

    m_introText = new QTextBrowser(this);
    m_introText->setObjectName(QStringLiteral("Memo1"));
    m_introText->setAccessibleName(QStringLiteral("软件简介"));
    // The adjacent literals join into one string, and each double line break leaves an empty line
    // between paragraphs. As plain text, nothing in it is read as markup.
    m_introText->setPlainText(QStringLiteral(
        "本系统供医院陪护床位出租服务的前台使用，按天计租。\n\n"
        "床位看板：每种出租类型一页，每张床位一个图标，空闲、已租、团体、清理、停用一目了然；"
        "选中床位即可看到顾客、单价、出租时间、已用时间、押金和应收金额以及消费清单。\n\n"
        "前台业务：散客开单、团体开单、增加消费、续交与退还押金、更换编号、修改登记、更改状态；"
        "每次登录时自动累计出租天数和租金。\n\n"
        "收银结算：现金、信用卡或联合收款，签单打折、免费、退单和挂帐，已挂帐单结帐，合并与拆分帐单，欠费顾客一览。\n\n"
        "其他业务：护理、月嫂和催乳服务及提成；商品进货、退货、调拨、报损报溢、库存查询、库存报警与成本分析；"
        "日常支出、其他收入与经营情况；交班管理；营业查询与日、月营业报表。\n\n"
        "系统维护：出租类型、楼层和编号设置，操作人员及其权限，公司信息，操作密码，输入法，"
        "数据备份、恢复、压缩与清理。所有数据保存在程序目录下的一个加密数据文件中，每次退出时自动备份。"));
    m_introText->setMinimumSize(540, 340);
    // Stretch 1 gives the description the extra height when the dialog is enlarged; the title and
    // the button have stretch 0.
    layout->addWidget(m_introText, 1);

    m_okButton = new QPushButton(QStringLiteral("确定"), this);
    m_okButton->setObjectName(QStringLiteral("BitBtn1"));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_okButton, 0, Qt::AlignRight);
}

QString AboutWindow::text() const
{
    return m_titleLabel->text() + u'\n' + m_introText->toPlainText();
}

} // namespace bedrent

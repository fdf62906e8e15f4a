/*
 * Shows the bundled HTML guide in a text browser inside a window of its own, closed by the button
 * or Esc. The constructor does all the work, and it has to register the resources before the
 * browser loads its page.
 */
#include "app/HelpWindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

// The resources live in a static library: nothing would pull them in otherwise.
static void initGuideResources()
{
    // The macro declares a function at the point of use and so cannot stand inside a namespace;
    // that is why this wrapper sits outside bedrent.
    Q_INIT_RESOURCE(resources);
}

namespace bedrent {

QString HelpWindow::guideSource()
{
    return QStringLiteral("qrc:/help/guide.html");
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    initGuideResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("使用说明"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("guide"));
    m_browser->setAccessibleName(QStringLiteral("使用说明"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setSource(QUrl(guideSource()));
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike QDialog, does not close on Esc by itself.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(close, 0, Qt::AlignRight);

    // The preferred size is capped at 90% of the usable screen, each side separately: with 1024 x
    // 728 available the window opens at 922 x 655.
    QSize size(980, 760);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
}

} // namespace bedrent

/*
 * Shows a modeless note while long work runs on the GUI thread. A scope object shows and paints
 * the note when it is made and hides it when destroyed, so an early return or an exception takes
 * the note down too.
 */
#include "admin/windows/MaintenanceProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace bedrent {

// These hints keep the title bar but leave out the close button.
MaintenanceProgressWindow::MaintenanceProgressWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TysgcForm"));
    setWindowTitle(QStringLiteral("压缩数据"));
    setModal(false);
    panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumSize(260, 60);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
}

void MaintenanceProgressWindow::showNote(const QString &caption, const QString &text)
{
    setWindowTitle(caption);
    panel->setText(text);
    show();
    raise();
    // User input stays queued during this pass, so a second click cannot start the work again from
    // here.
    repaint();
    // Paint now: the work that follows keeps the event loop busy until it is done.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString MaintenanceProgressWindow::text() const
{
    return panel->text();
}

// Only a reference is held, so the window must outlive the note.
ProgressNote::ProgressNote(MaintenanceProgressWindow &window, const QString &caption, const QString &text)
    : m_window(window)
{
    m_window.showNote(caption, text);
}

ProgressNote::~ProgressNote()
{
    m_window.hide();
}

} // namespace bedrent

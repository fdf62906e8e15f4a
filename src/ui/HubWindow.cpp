/*
 * Keeps two tables keyed by caption, one of buttons and one of openers. A click goes through the
 * fault guard to run, which checks the permission before looking up the opener, so the caption
 * must be the same text in all three places.
 */
#include "ui/HubWindow.h"

#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/PermissionCheck.h"

#include <QGridLayout>
#include <QPushButton>

namespace bedrent {

HubWindow::HubWindow(QWidget *parent)
    : QDialog(parent)
{
}

QPushButton *HubWindow::addButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    QPushButton *b = makeButton(parent, objectName, caption, false);
    m_buttons.insert(caption, b);
    connectGuarded(b, &QPushButton::clicked, this, caption, [this, caption] { run(caption); });
    return b;
}

QGridLayout *HubWindow::addButtonColumns(const QStringList &captions, const QSize &minimum)
{
    auto *grid = new QGridLayout;
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton *b = addButton(this, QStringLiteral("BitBtn%1").arg(i + 1), captions[i]);
        b->setMinimumSize(minimum);
        // Captions 0 to 3 fill grid column 0 and 4 to 7 fill column 2: index 5 lands in row 1,
        // column 2. Column 1 stays empty as the gap.
        grid->addWidget(b, i % 4, i / 4 == 0 ? 0 : 2);
    }
    grid->setColumnMinimumWidth(1, 40);
    return grid;
}

void HubWindow::setOpener(const QString &caption, Opener open)
{
    m_openers.insert(caption, std::move(open));
}

bool HubWindow::run(const QString &caption)
{
    if (!checkPermission(caption))
        return false;
    // A caption without an opener yields an empty function, so nothing opens but the result is
    // still true.
    if (const Opener open = m_openers.value(caption))
        open();
    return true;
}

} // namespace bedrent

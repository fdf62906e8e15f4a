/*
 * Creates the action and cancel buttons of entry dialogs; makeOkCancel() adds the connections to
 * the bare pair from makeOkCancelButtons().
 */
#include "ui/DialogButtons.h"

#include "ui/Forms.h"
#include "ui/GuardedAction.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace bedrent {

QHBoxLayout *OkCancelButtons::row() const
{
    return buttonRow({ok, cancel});
}

OkCancelButtons makeOkCancelButtons(QWidget *parent, const OkCancelLook &look)
{
    // Braced initializers run left to right, so the action button is created first and precedes
    // "取消" in the tab order.
    const OkCancelButtons b{makeButton(parent, look.okName, look.okCaption, look.autoDefault),
                            makeButton(parent, look.cancelName, QStringLiteral("取消"), look.autoDefault)};
    if (look.okDefault)
        b.ok->setDefault(true);
    return b;
}

OkCancelButtons makeOkCancel(QDialog *dialog, const QString &action, std::function<void()> save,
                             const OkCancelLook &look)
{
    const OkCancelButtons b = makeOkCancelButtons(dialog, look);
    // `save` runs only from this button; "取消" goes to reject() without touching it.
    connectGuarded(b.ok, &QPushButton::clicked, dialog, action, std::move(save));
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

} // namespace bedrent

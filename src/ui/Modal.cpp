/*
 * Opens a dialog with show() rather than exec(), so the call returns while the dialog is still up
 * and whatever depends on its result belongs in the callback.
 */
#include "ui/Modal.h"

#include "ui/GuardedAction.h"

#include <QDialog>

namespace bedrent {

void showModal(QDialog &window, std::function<void(int result)> then)
{
    if (then) {
        QObject::connect(&window, &QDialog::finished, &window,
                         [then = std::move(then)](int result) {
                             runGuarded(QStringLiteral("窗口关闭后的处理"), [&] { then(result); });
                         },
                         Qt::SingleShotConnection);
    }
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace bedrent

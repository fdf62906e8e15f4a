#pragma once

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace bedrent {

// The two buttons an entry dialog ends with: its action ("确定" unless told) and "取消".
struct OkCancelButtons
{
    QPushButton *ok;
    QPushButton *cancel;

    // The two on the right of a row of their own, as a dialog ends.
    QHBoxLayout *row() const;
};

// How a window's pair differs from "确定" (BitBtn1) and "取消" (BitBtn2) that Enter on a button presses.
struct OkCancelLook
{
    QString okCaption = QStringLiteral("确定");
    QString okName = QStringLiteral("BitBtn1");
    QString cancelName = QStringLiteral("BitBtn2");
    // Without it, Enter in a field presses neither (entry windows where Enter moves on).
    bool autoDefault = true;
    // The action is pressed by Enter wherever the focus is.
    bool okDefault = false;
};

// The two buttons, each named like its control and heard by its caption, connected to nothing.
OkCancelButtons makeOkCancelButtons(QWidget *parent, const OkCancelLook &look = {});

// The action running `save` guarded, `action` naming it in the log of a fault, and "取消" closing
// `dialog` unchanged.
OkCancelButtons makeOkCancel(QDialog *dialog, const QString &action, std::function<void()> save,
                             const OkCancelLook &look = {});

} // namespace bedrent

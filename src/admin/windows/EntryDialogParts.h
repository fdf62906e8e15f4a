#pragma once

#include <QStringList>
#include <QVector>
#include <functional>

class QComboBox;
class QDialog;
class QFormLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace bedrent {

// Parts the settings and operator entry dialogs are built of.

// "确定" (BitBtn1) running `save` guarded, `action` naming it in the log of a fault, and "取消"
// (BitBtn2) closing `dialog` unchanged.
struct OkCancelButtons
{
    QPushButton *ok;
    QPushButton *cancel;
};
OkCancelButtons makeOkCancel(QDialog *dialog, const QString &action, std::function<void()> save);

// A labelled line edit in `form` for each caption, named "Edit1", "Edit2"... in order and heard
// by its caption without the "：".
QVector<QLineEdit *> addLineEditRows(QFormLayout *form, QWidget *parent, const QStringList &captions);

// The fields above the buttons on the right, in a dialog as large as its contents.
void layOutFixed(QDialog *dialog, QLayout *fields, const OkCancelButtons &buttons);

// The rental type drop-down "出租类型" (ComboBox1), kept narrow whatever the type names.
QComboBox *makeRentalTypeCombo(QWidget *parent);
// Refills the rental types with none chosen: the operator picks one.
void fillRentalTypes(QComboBox *combo, const QStringList &types);

} // namespace bedrent

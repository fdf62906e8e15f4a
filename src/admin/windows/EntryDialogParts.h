#pragma once

#include "ui/DialogButtons.h"

#include <QStringList>
#include <QVector>

class QComboBox;
class QDialog;
class QFormLayout;
class QLayout;
class QLineEdit;
class QString;
class QWidget;

namespace bedrent {

// Parts the settings and operator entry dialogs are built of.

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

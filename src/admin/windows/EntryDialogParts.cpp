/*
 * Supplies shared building blocks for entry dialogs: numbered line-edit rows, a fixed-size
 * arrangement and a rental type drop-down. The drop-down is created empty and filled separately,
 * so its choices can be replaced without rebuilding the dialog.
 */
#include "admin/windows/EntryDialogParts.h"

#include "ui/Forms.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace bedrent {

QVector<QLineEdit *> addLineEditRows(QFormLayout *form, QWidget *parent, const QStringList &captions)
{
    QVector<QLineEdit *> edits;
    for (const QString &caption : captions) {
        // The size is read before the new edit is appended, so numbering starts at 1: "公司名称：" as
        // first caption gives "Edit1", heard as "公司名称".
        auto *edit = makeLineEdit(parent, QStringLiteral("Edit%1").arg(edits.size() + 1), QString(caption).remove(QChar(u'：')));
        auto *label = new QLabel(caption, parent);
        label->setBuddy(edit);
        form->addRow(label, edit);
        edits << edit;
    }
    return edits;
}

void layOutFixed(QDialog *dialog, QLayout *fields, const OkCancelButtons &buttons)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons.row());
    // The dialog follows its layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QComboBox *makeRentalTypeCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ComboBox1"));
    combo->setAccessibleName(QStringLiteral("出租类型"));
    combo->setEditable(false);
    // A long type name must not widen the dialog past the screen.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

void fillRentalTypes(QComboBox *combo, const QStringList &types)
{
    combo->clear();
    combo->addItems(types);
    // Adding items to an empty drop-down makes the first one current, so the choice is taken back
    // afterwards.
    combo->setCurrentIndex(-1);
}

} // namespace bedrent

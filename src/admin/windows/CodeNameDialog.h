#pragma once

#include "admin/RentalSettingsService.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

// A small dialog of a code ("编号：") and a name, with "确定" and "取消": the shape of the
// rental-type and floor dialogs. Subclasses say what "确定" writes.
class CodeNameDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Adding, Changing };
    Mode mode() const { return m_mode; }

Q_SIGNALS:
    // A row was written; the settings window reloads its lists.
    void saved();

protected:
    // `action` names what "确定" does in the log of a fault.
    CodeNameDialog(const QString &objectName, const QString &caption, const QString &nameCaption,
                   const QString &action, QWidget *parent);

    // Fills the fields for `mode`; the code is editable only when adding, the name when `nameEditable`.
    void fill(Mode mode, const QString &code, const QString &name, bool nameEditable);
    // What "确定" writes: a refusal keeps the dialog open with the focus on its field; nothing to
    // write returns false in `wrote`.
    virtual Outcome<void, RentalSettingsService::Field> write(bool &wrote) = 0;

    QLabel *codeLabel = nullptr;
    QLineEdit *codeEdit = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    void save();
    Mode m_mode = Mode::Adding;
};

} // namespace bedrent

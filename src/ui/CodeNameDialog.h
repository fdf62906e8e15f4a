#pragma once

#include "ui/RefusalBox.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

// A dialog of a code and a name with "确定" (BitBtn1) and "取消" (BitBtn2) that adds a row or
// renames the one whose code it shows: the shape of the rental-type, floor, warehouse and
// goods-category dialogs. Subclasses say what "确定" writes.
class CodeNameDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Adding, Changing };

    // Adding: both fields empty and editable, the focus in the code.
    void prepareAdd();
    // Changing the row `code`: the code read-only, the name editable and focused.
    void prepareChange(const QString &code, const QString &name);
    Mode mode() const { return m_mode; }
    // The code shown: after confirming, the code of the row just written.
    QString code() const;

Q_SIGNALS:
    // A row was written; the list it came from reads its rows again.
    void saved();

protected:
    // `codeCaption` and `nameCaption` label the fields ("编号：", "类别名称：") and, without their
    // "：", name them to a screen reader; `action` names what "确定" does in the log of a fault.
    CodeNameDialog(const QString &objectName, const QString &caption, const QString &codeCaption,
                   const QString &nameCaption, const QString &action, QWidget *parent);

    // Changing mode with both fields read-only and the focus on "确定": the row is only shown.
    void showReadOnly(const QString &code, const QString &name);

    // Writes the fields as mode() says and hands the service's answer to finish().
    virtual void confirm() = 0;

    // Tells the list and closes the dialog, or shows the refusal with the focus on the field it
    // is about.
    template <class Field>
    void finish(const Outcome<void, Field> &written)
    {
        if (!written.ok()) {
            RefusalBox::show(written.refusal(), {{Field::Code, codeEdit}, {Field::Name, nameEdit}});
            return;
        }
        Q_EMIT saved();
        accept();
    }

    QLabel *codeLabel = nullptr;
    QLineEdit *codeEdit = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    void fill(Mode mode, const QString &code, const QString &name, bool nameEditable);

    Mode m_mode = Mode::Adding;
};

} // namespace bedrent

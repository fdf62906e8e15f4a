#pragma once

#include "ui/RefusalBox.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace bedrent {

// A dialog of a code and a name with "确定" and "取消" that adds a row or renames the one whose
// code it shows: the shape of the warehouse and goods-category dialogs. Subclasses say what
// "确定" writes.
class CodeNameEntryDialog : public QDialog
{
    Q_OBJECT
public:
    // Adding mode: both fields empty, the code editable.
    void prepareAdd();
    // Changing mode for the row `code`: the code read-only, the name editable.
    void prepareChange(const QString &code, const QString &name);
    bool isAdding() const { return m_adding; }
    // The code shown: after confirming, the code of the row just written.
    QString code() const;

protected:
    // `what` names the row ("仓库", "类别"): the labels read "<what>编号：" and "<what>名称：";
    // `action` names what "确定" does in the log of a fault.
    CodeNameEntryDialog(const QString &objectName, const QString &caption, const QString &what,
                        const QString &action, QWidget *parent);

    // Writes the fields as isAdding() says, then calls finish() with the service's answer.
    virtual void confirm() = 0;

    // Closes the dialog, or shows the refusal with the focus on the field it is about.
    template <class Field>
    void finish(const Outcome<void, Field> &written)
    {
        if (written.ok())
            accept();
        else
            RefusalBox::show(written.refusal(), {{Field::Code, codeEdit}, {Field::Name, nameEdit}});
    }

    QLineEdit *codeEdit = nullptr;
    QLineEdit *nameEdit = nullptr;

private:
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_adding = true;
};

} // namespace bedrent

#pragma once

#include "stock/SupplierService.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bedrent {

// "供货商信息" entry: adds a supplier, or changes the one whose code it shows.
// Legacy name TghsxxsForm (its objectName).
class SupplierDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SupplierDialog(QWidget *parent = nullptr);

    // Adding mode: all six fields empty, the code editable.
    void prepareAdd();
    // Changing mode: the supplier's values, the code read-only.
    void prepareChange(const SupplierService::Supplier &supplier);
    bool isAdding() const { return m_adding; }
    // The code and name shown: after saving, those of the row just written.
    QString code() const;
    QString name() const;

private:
    void save();

    QLineEdit *m_codeEdit = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_contactEdit = nullptr;
    QLineEdit *m_phoneEdit = nullptr;
    QLineEdit *m_addressEdit = nullptr;
    QPlainTextEdit *m_remarkEdit = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_adding = true;
};

} // namespace bedrent

#pragma once

#include "nursing/NursingSalesService.h"

#include <QDialog>

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace bedrent {

class ValueLabel;

// What the entry dialogs of the service sales share: the kind as the first row, the customer,
// phone, staff and note fields, "确定" and "取消", and whether a sale is being added or modified.
class SaleDialog : public QDialog
{
    Q_OBJECT
public:
    bool isAdding() const { return m_adding; }
    // The sale written by the last "确定" (or being modified).
    qint64 savedId() const { return m_id; }

    ValueLabel *kindLabel;               // "业务名称："
    QLineEdit *customerEdit = nullptr;   // "客户姓名："
    QLineEdit *phoneEdit = nullptr;      // "联系电话："
    QLineEdit *staffEdit = nullptr;      // "服务人员："
    QLineEdit *noteEdit = nullptr;       // "备注信息："
    QPushButton *okButton = nullptr;     // "确定"
    QPushButton *cancelButton = nullptr; // "取消"

protected:
    using Service = NursingSalesService;

    // Named `objectName` under `caption`, the kind already in the first row.
    SaleDialog(const QString &objectName, const QString &caption, QWidget *parent);

    // Adds the row `caption` for `field`; the labels are numbered in the order of the rows.
    void addRow(const QString &caption, QWidget *field);
    // The rows "客户姓名：" and "联系电话：", fields named as given.
    void addCustomerRows(const char *customerName, const char *phoneName);
    // The rows "服务人员：" and "备注信息：", fields named as given.
    void addStaffRows(const char *staffName, const char *noteName);
    // Closes the form: "确定" runs save() under the action name `saveAction`, "取消" closes the
    // dialog; Enter moves on and the text fields take the desk's input method.
    void finish(const QString &saveAction);

    // The start of each opening: the person fields emptied for a new sale, or filled from `sale`.
    void beginAdd();
    void beginModify(const NursingSalesService::Sale &sale);

    virtual void save() = 0;

    QFormLayout *fields() const { return m_fields; }

    bool m_adding = true;
    qint64 m_id = 0;

private:
    QFormLayout *m_fields;
    int m_labels = 0;
};

} // namespace bedrent

#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bedrent {

// "批量添加出租编号": adds a numbered run of free beds of one type and price in one step.
// Legacy name TplzjForm (its objectName).
class BedBatchDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BedBatchDialog(QWidget *parent = nullptr);

    // "批量添加": range and mark empty, mark in front, no type chosen from `types`, price 0.
    void prepare(const QStringList &types);

Q_SIGNALS:
    // The run was written; the settings window reloads its lists.
    void saved();

private:
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
};

} // namespace bedrent

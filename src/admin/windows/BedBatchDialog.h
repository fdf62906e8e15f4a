#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bedrent {

class AmountField;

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
    void save();

    QLabel *rangeLabel = nullptr;
    QLineEdit *firstNumberEdit = nullptr;
    QLabel *toLabel = nullptr;
    QLineEdit *lastNumberEdit = nullptr;
    QLabel *markLabel = nullptr;
    QLineEdit *markEdit = nullptr;
    QRadioButton *markInFrontRadio = nullptr;
    QRadioButton *markBehindRadio = nullptr;
    QLabel *typeLabel = nullptr;
    QComboBox *typeCombo = nullptr;
    QLabel *priceLabel = nullptr;
    AmountField *priceEdit = nullptr;
    QLabel *perDayLabel = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace bedrent

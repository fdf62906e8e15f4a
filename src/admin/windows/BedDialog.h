#pragma once

#include "core/Money.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

class AmountField;

// "出租设置": adds beds one at a time (the dialog stays open for the next), or changes the
// preset price of one bed.
// Legacy name TfjszForm (its objectName).
class BedDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Adding, Changing };

    explicit BedDialog(QWidget *parent = nullptr);

    // "单个添加": number empty, no type chosen from `types`, price 0.
    void prepareAdd(const QStringList &types);
    // "修改编号": the bed with key `key` shown; number and type read-only, the price editable.
    void prepareChange(qint64 key, const QString &number, const QString &type, Money price, const QStringList &types);
    Mode mode() const { return m_mode; }

Q_SIGNALS:
    // A bed was written; the settings window reloads its lists.
    void saved();

private:
    void save();
    void fillTypes(const QStringList &types);

    QLabel *numberLabel = nullptr;
    QLineEdit *numberEdit = nullptr;
    QLabel *typeLabel = nullptr;
    QComboBox *typeCombo = nullptr;
    QLabel *priceLabel = nullptr;
    AmountField *priceEdit = nullptr;
    QLabel *perDayLabel = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;
    Mode m_mode = Mode::Adding;
    qint64 m_key = 0;
};

} // namespace bedrent

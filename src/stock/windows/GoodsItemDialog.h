#pragma once

#include "stock/GoodsSettingsService.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

class AmountField;

// "商品项目设置": adds a goods item, or changes the one whose code it shows.
// Legacy name TspszForm (its objectName).
class GoodsItemDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GoodsItemDialog(QWidget *parent = nullptr);

    // Adding mode: categories refilled with the first one chosen, text fields empty, unit cost
    // and preset price 0, the check box cleared, the code editable.
    void prepareAdd();
    // Changing mode for an item as the goods list shows it; unit and unit cost are read from
    // the item's row. The code is read-only.
    void prepareChange(const GoodsSettingsService::Item &listed);
    bool isAdding() const { return m_adding; }
    // The code shown: after confirming, the code of the row just written.
    QString code() const;

private:
    void confirm();
    void cancel();
    void fillEmptyAlarmLevel();
    void fillCategories();

    QLabel *m_codeLabel = nullptr;
    QLineEdit *m_codeEdit = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLabel *m_unitLabel = nullptr;
    QLineEdit *m_unitEdit = nullptr;
    QLabel *m_unitCostLabel = nullptr;
    AmountField *m_unitCostEdit = nullptr;
    QLabel *m_presetPriceLabel = nullptr;
    AmountField *m_presetPriceEdit = nullptr;
    QLabel *m_categoryLabel = nullptr;
    QComboBox *m_categoryCombo = nullptr;
    QLabel *m_alarmLevelLabel = nullptr;
    AmountField *m_alarmLevelEdit = nullptr;
    QCheckBox *m_purchasableCheck = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_adding = true;
};

} // namespace bedrent

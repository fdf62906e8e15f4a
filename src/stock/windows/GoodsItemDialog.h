#pragma once

#include "stock/GoodsSettingsService.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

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
    void BitBtn1Click();
    void BitBtn2Click();
    void Edit6Exit();
    void fillCategories();
    QWidget *fieldOf(GoodsSettingsService::Field field) const;

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    bool m_adding = true;
};

} // namespace bedrent

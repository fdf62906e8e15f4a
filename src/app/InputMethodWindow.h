#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace bedrent {

// "设置输入法": picks the input method of the Chinese text fields; the choice is written to the
// INI file and takes effect at the next start.
// Legacy name TsrfForm (its objectName).
class InputMethodWindow : public QDialog
{
    Q_OBJECT
public:
    // Offers the input methods of this machine.
    explicit InputMethodWindow(QWidget *parent = nullptr);
    // Offers `names` instead (tests).
    explicit InputMethodWindow(const QStringList &names, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void selectSaved();

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
};

} // namespace bedrent

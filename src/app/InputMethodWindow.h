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
    void save();
    void selectSaved();

    QLabel *m_methodLabel = nullptr;
    QComboBox *m_methodCombo = nullptr;
    QLabel *m_restartNote = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace bedrent

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace bedrent {

// "版权信息": who the program belongs to and who may use it.
// Legacy name TbqxxForm (its objectName).
class CopyrightWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CopyrightWindow(QWidget *parent = nullptr);

    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_titleLabel;
    QLabel *m_noticeLabel;
    QPushButton *m_okButton;
};

} // namespace bedrent

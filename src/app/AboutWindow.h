#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace bedrent {

// "系统介绍" (caption "软件简介"): what the program does, for a new operator.
// Legacy name TxtjsForm (its objectName).
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    QString text() const;

private:
    QLabel *m_titleLabel;
    QTextBrowser *m_introText;
    QPushButton *m_okButton;
};

} // namespace bedrent

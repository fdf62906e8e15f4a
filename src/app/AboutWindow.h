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
    QLabel *Label1;
    QTextBrowser *Memo1;
    QPushButton *BitBtn1;
};

} // namespace bedrent

#pragma once

#include <QWidget>

class QTextBrowser;

namespace bedrent {

// "使用说明": the user guide, bundled with the program, beside the windows it describes (not
// modal, so the desk can follow it while working). Opened by the main menu and F1.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // The guide's page in the program's resources, and the folder of its pictures.
    static QString guideSource();
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

} // namespace bedrent

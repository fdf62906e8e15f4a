#pragma once

#include <QApplication>

namespace bedrent {

// The application object: a database or rule failure escaping an event handler is shown in
// the default error box and the handler's work stops there, instead of ending the program.
class BedrentApplication : public QApplication
{
    Q_OBJECT
public:
    BedrentApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Chinese translations of Qt's own dialogs, the one look (style, font) and the application's names.
    void setUpLook();
    // The names the desktop and the settings know the program by; none is added to titles.
    static void nameApplication();
};

} // namespace bedrent

#pragma once

#include <functional>

class QWidget;

namespace bedrent {

class LoginWindow;
struct ServerSettings;

// Opening the data file at start-up: an existing file is opened (a wrong key or a foreign file
// is refused, never replaced); without one, a new empty file is offered.
class Startup
{
public:
    // True when the data file is open; false when the program must end (the reason was shown in
    // plain words, the engine's text went to the log).
    static bool openDataFile();
    // The same on the database server of the settings: its schema is made on first use; a server
    // that is away may be tried again.
    static bool openServer(const ServerSettings &settings);
    // Shows `login`. The main window, whose board grows with the beds, is built only when an
    // operator has logged in, so the login window comes up as soon as the file is open;
    // `onLogin` runs once it is built, before it shows.
    static void showLogin(LoginWindow &login, const std::function<void()> &onLogin = {});

    // Before the application object exists: the program's fonts are its one CJK font file
    // (TrueType, so that reports' PDFs keep their text) instead of every font on the machine,
    // whose scan is most of the start-up time. Without that file every font is used as before.
    // True when the program's own fonts are set.
    static bool useOwnFonts();
    // The CJK font file the program uses.
    static const char *fontFile();
    // Ends the program once `window` has been painted (for the start-up benchmark, when
    // BEDRENT_END_AT_LOGIN is set).
    static void endOncePainted(QWidget &window);
};

} // namespace bedrent

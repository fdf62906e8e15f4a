#pragma once

namespace bedrent {

// Ending the program from the main window: the question, then the exit backup of the data file.
class Shutdown
{
public:
    // "确定退出本系统吗？" with OK and Cancel; true for OK.
    static bool confirm();
    // Closes the connection and writes the day's exit backup; failures are ignored.
    static void run();
};

} // namespace bedrent

#pragma once

namespace bedrent {

// Opening the data file at start-up: an existing file is opened (a wrong key or a foreign file
// is refused, never replaced); without one, a new empty file is offered.
class Startup
{
public:
    // True when the data file is open; false when the program must end (the reason was shown in
    // plain words, the engine's text went to the log).
    static bool openDataFile();
};

} // namespace bedrent

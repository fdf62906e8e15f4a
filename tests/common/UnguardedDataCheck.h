#pragma once

namespace bedrent::test {

// Fails the running test when a statement runs from inside a signal's delivery without a guarded
// action around it: an exception there would unwind through Qt's signal dispatch instead of
// reaching the error box. Timers of the tests themselves are not the program's connections.
void installUnguardedDataCheck();

} // namespace bedrent::test

#pragma once

#include <QString>

namespace bedrent {

// What a compaction or a restore leaves in the data folder when the program is killed in the
// middle or the power goes: the incoming file wdcs1.cld (or its work file wdcs1.cld.part), the
// old file kept as wdcs0.cld, their journals and the engine's super-journal wdcs.cld-mj…. At the
// next start the swap is finished or undone and the rest removed; the log says which.
class InterruptedSwap
{
public:
    // Runs before the data file `dataFile` is opened. The data file stays when it is whole: the
    // swap's last step, the rename over it, either happened (the new data) or not (the old). A
    // data file that is no longer whole gives way to the kept old file, or failing that to a
    // whole incoming one. A journal is played back by opening its file, never deleted before; a
    // file is removed only when a whole data file is in place. Never throws.
    static void clear(const QString &dataFile, const QString &key);
};

} // namespace bedrent

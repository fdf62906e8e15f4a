/*
 * Picks one band's texts out of a laid-out page, in the order they were added.
 */
#include "core/report/PageLayout.h"

namespace bedrent::report {

QStringList PageLayout::textsOf(Band band) const
{
    QStringList out;
    for (const Text &t : texts)
        if (t.band == band)
            out.append(t.text);
    return out;
}

} // namespace bedrent::report

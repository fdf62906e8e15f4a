#include "common/TestData.h"

namespace bedrent::test {

TestDataFile::TestDataFile()
{
}

QString TestDataFile::path() const
{
    return dir.filePath(QStringLiteral("data/wdcs.cld"));
}

} // namespace bedrent::test

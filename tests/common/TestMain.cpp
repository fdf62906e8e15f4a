#include "common/UnguardedDataCheck.h"
#include "core/PasswordHash.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Hundreds of operators are hashed; the production cost has a test of its own.
    bedrent::PasswordHash::setCost(bedrent::PasswordHash::Cost::Minimum);
    ::testing::InitGoogleTest(&argc, argv);
    bedrent::test::installUnguardedDataCheck();
    return RUN_ALL_TESTS();
}

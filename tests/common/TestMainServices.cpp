#include "core/PasswordHash.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Services and the core are tested without a widget: a GUI application is enough for fonts and
// reports.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // Hundreds of operators are hashed; the production cost has a test of its own.
    bedrent::PasswordHash::setCost(bedrent::PasswordHash::Cost::Minimum);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

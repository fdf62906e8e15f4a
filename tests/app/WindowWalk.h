#pragma once

#include "BoardFixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace bedrent::test {

// Every window of the program opened as its command opens it, over a rented bed and a free one,
// for the tests that walk them all.
class WindowWalk : public BoardFixture
{
public:
    static inline const QString Rented = QStringLiteral("0101");
    static inline const QString Free = QStringLiteral("0102");

    // Builds a window to walk and keeps it, and what it belongs to, until the test ends.
    template <class T, class... A>
    T *make(A &&...args)
    {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T *w = owned.get();
        m_owners.push_back(std::move(owned));
        return w;
    }
    MainWindow &main() { return window(); }
    void select(const QString &bed) { click(bed); }

protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        addType(QStringLiteral("普通床"));
        addBed(Rented, QStringLiteral("普通床"), QStringLiteral("已租"), "30.00");
        addBed(Free, QStringLiteral("普通床"));
        addRental(Rented, QStringLiteral("B0001"), QStringLiteral("王小明"), now().addSecs(-3600), "30.00",
                  "200.00", "60.00");
    }
    void TearDown() override
    {
        m_owners.clear();
        BoardFixture::TearDown();
    }

private:
    std::vector<std::unique_ptr<QObject>> m_owners;
};

struct WindowCase
{
    const char *name;
    std::function<QWidget *(WindowWalk &)> open;
    // Not mended yet (the window is being changed elsewhere): its faults are told, not failed.
    bool knownGap = false;
};

// Adding a window to the walk is one line in WindowWalk.cpp.
const std::vector<WindowCase> &windowCases();

} // namespace bedrent::test

#pragma once

#include "common/FakeDesk.h"
#include "rental/RentedBedsFixture.h"

namespace bedrent::test {

// The rented beds with a board standing in for the main window's.
class RentedBedsWindowFixture : public RentedBedsFixture
{
protected:
    FakeDesk desk;
};

} // namespace bedrent::test

#include "core/Money.h"
#include "core/Quantity.h"

#include <gtest/gtest.h>

using namespace bedrent;

TEST(Money, Placeholder) { EXPECT_EQ(Money::parse("1.5")->toString(), "1.50"); }

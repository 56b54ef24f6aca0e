#include <gtest/gtest.h>

TEST(PowerEventsTest, Placeholder) {}

#include <gtest/gtest.h>

TEST(PowerInclusionTest, Placeholder) {}

#include <gtest/gtest.h>

TEST(PowerFoldTest, Placeholder) {}

#include <gtest/gtest.h>

TEST(PowerThreadsTest, Placeholder) {}

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RKLtext.h"

TEST(RKLtextTest, TextIsCutToTheBufferAndTerminated) {
    BMC_RKL_entry entry;
    std::memset(&entry, 'x', sizeof entry);  // an unterminated description
    entry.entryClass = 5;
    entry.code = 9;
    char text[300];
    ASSERT_EQ(RKL_parse_entry(&entry, text, sizeof text), 0);
    EXPECT_EQ(std::strlen(text), 299u);
    EXPECT_EQ(std::string(text).substr(0, 6), "5/9: x");

    char small[8];
    std::memset(small, '#', sizeof small);
    ASSERT_EQ(RKL_parse_entry(&entry, small, 4), 0);
    EXPECT_STREQ(small, "5/9");
    EXPECT_EQ(small[4], '#');
    EXPECT_NE(RKL_parse_entry(&entry, small, 0), 0);
    EXPECT_NE(RKL_parse_entry(nullptr, small, 8), 0);
}

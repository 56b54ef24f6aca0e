// Our HBA API header against the standard's (Debian's libhbaapi-dev): every
// record of the API has the standard's size and field offsets, and the codes
// both define have the same values.
#include <gtest/gtest.h>

#include "HbaLayout.h"

TEST(HbaLayout, RecordsAndCodesAgreeWithTheStandardHeader) {
    const auto standard = standardHbaLayout();
    if (standard.empty())
        GTEST_SKIP() << "the standard's hbaapi.h (Debian's libhbaapi-dev) was not found at build time";
    const auto ours = ourHbaLayout();
    ASSERT_EQ(standard.size(), ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(standard[i].offset, ours[i].offset) << ours[i].name;
        EXPECT_EQ(standard[i].size, ours[i].size) << ours[i].name;
    }
}

// Comparing a trap the management-processor stand-in received with the
// bindings a sender's table gives, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SMIFTrapLog.h"

namespace vrktest {

struct ExpectedBinding {
    std::vector<uint32_t> oid;
    std::vector<unsigned char> value;
    uint32_t type = 2;  // 2 INTEGER, 4 OCTET STRING
};

// An enterprise-specific trap, well formed, with exactly these bindings in
// this order.
inline void expectTrap(const smif::RecordedTrap& trap, unsigned int number,
                       const std::vector<ExpectedBinding>& bindings) {
    EXPECT_TRUE(trap.wellFormed);
    EXPECT_EQ(trap.genericTrap, 6u);
    EXPECT_EQ(trap.specificTrap, number);
    ASSERT_EQ(trap.bindings.size(), bindings.size());
    EXPECT_EQ(trap.recordCount, bindings.size());
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(trap.bindings[i].type, bindings[i].type);
        EXPECT_EQ(trap.bindings[i].oid, bindings[i].oid);
        EXPECT_EQ(trap.bindings[i].value, bindings[i].value);
    }
}

}  // namespace vrktest

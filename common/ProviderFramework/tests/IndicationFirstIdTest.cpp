// The first indication a process builds is number 1, the next one 2,
// whatever their classes.  Kept alone in its program so that nothing builds
// an indication before it.
#include <gtest/gtest.h>

#include "CIMAlertIndication.h"
#include "Logger.h"

TEST(IndicationId, TheFirstIndicationOfTheProcessIsNumberOne) {
    static int rounds = 0;
    if (rounds++ > 0) GTEST_SKIP() << "the first indication of the process was checked in the first round";
    Logger logger("IndicationFirstIdTest");
    VRK::CIMAlertIndication first(logger, "VRK_CPUIndication", "root/qzx", 2);
    VRK::CIMAlertIndication second(logger, "VRK_SASIndication", "root/qzx", 5);
    EXPECT_EQ(first.getId(), 1u);
    EXPECT_EQ(second.getId(), 2u);
}

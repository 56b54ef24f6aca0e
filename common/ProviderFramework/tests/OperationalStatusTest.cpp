#include <gtest/gtest.h>

#include <map>

#include "OperationalStatus.h"
#include "VRKUtil.h"

using namespace VRK;

TEST(OperationalStatus, FromUint16KeepsOneToEighteenOnly) {
    EXPECT_EQ(opstatusFromUint16(0), OPSTATUS_UNKNOWN);
    for (uint16_t v = 1; v <= 18; ++v) EXPECT_EQ(opstatusFromUint16(v), static_cast<operationalStatus>(v));
    for (uint16_t v : {19, 100, 65535}) EXPECT_EQ(opstatusFromUint16(v), OPSTATUS_UNKNOWN) << v;
}

TEST(OperationalStatus, Texts) {
    const std::map<uint32_t, std::string> cases = {
        {0, "Unknown"},
        {1, "Other"},
        {2, "OK"},
        {3, "Degraded"},
        {4, "Stressed"},
        {5, "Predicted failure"},
        {6, "Error"},
        {7, "Non-recoverable error"},
        {8, "Starting"},
        {9, "Stopping"},
        {10, "Stopped"},
        {11, "In service"},
        {12, "No contact"},
        {13, "Lost communication"},
        {14, "Aborted"},
        {15, "Dormant"},
        {16, "Supporting entity in error"},
        {17, "Complete"},
        {18, "Power mode"},
        {19, "Unknown operationalStatus value 19"},
        {4000000000u, "Unknown operationalStatus value 4000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(opstatusToString(static_cast<operationalStatus>(c.first)), c.second) << c.first;
}

TEST(OperationalStatus, HealthState) {
    std::map<uint32_t, uint16_t> expected;
    for (uint32_t v : {2, 8, 9, 15, 17, 18}) expected[v] = 5;
    for (uint32_t v : {3, 4, 10, 11}) expected[v] = 10;
    for (uint32_t v : {5, 6, 14, 16}) expected[v] = 20;
    for (uint32_t v : {7, 13}) expected[v] = 30;
    for (uint32_t v = 0; v <= 25; ++v) {
        uint16_t want = expected.count(v) ? expected[v] : 0;
        EXPECT_EQ(VRKUtil::opstatusToHealthState(static_cast<operationalStatus>(v)), want) << v;
    }
}

// The worst-of rule checked against an independent statement of it: fold the
// new value into its class, then keep whichever of current and class ranks
// worse, where only the classes themselves carry a rank.
namespace {

uint32_t foldedClass(uint32_t v) {
    static const std::map<uint32_t, uint32_t> classes = {
        {0, 0}, {12, 0}, {1, 1}, {8, 1},  {9, 1},  {15, 1}, {18, 1}, {2, 2},   {17, 2}, {3, 3},
        {4, 3}, {5, 6},  {6, 6}, {14, 6}, {16, 6}, {7, 7},  {13, 7}, {10, 10}, {11, 10}};
    auto it = classes.find(v);
    return it == classes.end() ? 2 : it->second;
}

int rank(uint32_t cls) {
    static const std::map<uint32_t, int> ranks = {{1, 0}, {0, 1}, {2, 2}, {10, 3}, {3, 4}, {6, 5}, {7, 6}};
    auto it = ranks.find(cls);
    return it == ranks.end() ? -1 : it->second;
}

}  // namespace

TEST(OperationalStatus, UpdateWorstMatchesTheRanking) {
    for (uint32_t current = 0; current <= 21; ++current) {
        for (uint32_t next = 0; next <= 21; ++next) {
            uint32_t c = foldedClass(next);
            uint32_t want = (rank(current) >= 0 && current != 1 && rank(current) >= rank(c)) ? current : c;
            EXPECT_EQ(static_cast<uint32_t>(updateWorst(static_cast<operationalStatus>(current),
                                                        static_cast<operationalStatus>(next))),
                      want)
                << "current " << current << " next " << next;
        }
    }
}

TEST(OperationalStatus, UpdateWorstSpotChecks) {
    EXPECT_EQ(updateWorst(OPSTATUS_OK, OPSTATUS_ERROR), OPSTATUS_ERROR);
    EXPECT_EQ(updateWorst(OPSTATUS_ERROR, OPSTATUS_OK), OPSTATUS_ERROR);
    EXPECT_EQ(updateWorst(OPSTATUS_OK, OPSTATUS_STARTING), OPSTATUS_OK);  // "other" never wins
    EXPECT_EQ(updateWorst(OPSTATUS_UNKNOWN, OPSTATUS_OK), OPSTATUS_OK);   // OK ranks above unknown
    EXPECT_EQ(updateWorst(OPSTATUS_STOPPED, OPSTATUS_STRESSED), OPSTATUS_DEGRADED);
    EXPECT_EQ(updateWorst(OPSTATUS_NON_RECOVERABLE_ERROR, OPSTATUS_OK), OPSTATUS_NON_RECOVERABLE_ERROR);
    EXPECT_EQ(updateWorst(OPSTATUS_PREDICTIVE_FAILURE, OPSTATUS_OK), OPSTATUS_OK);  // 5 is no kept class
    EXPECT_EQ(updateWorst(OPSTATUS_OK, static_cast<operationalStatus>(99)), OPSTATUS_OK);
}

/*
 * Runs VRKUtil's hardware lookups against the simulated servers under sim/servers and against an
 * empty TempRoot. The tests choose the machine by switching the root of the path mapping, which
 * all of them share, so each sets the root before a lookup and sets it again when done with a
 * server.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SystemPaths.h"
#include "TempRoot.h"
#include "VRKUtil.h"

using VRK::VRKUtil;

namespace {

std::string server(const char* name) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name; }

}  // namespace

// The identifier is kept once found; while none was found every call scans.
TEST(VRKUtilPlatform, ServerSystemIdIsScannedUntilFoundThenKept) {
    // With --gtest_repeat the body runs again in the same process, where the identifier found in
    // the first round would break the expectations for the empty root.
    static int rounds = 0;
    if (rounds++ > 0) GTEST_SKIP() << "the identifier is kept for the process: checked in the first round";
    Logger logger("test");
    LogCapture log;
    {
        TempRoot empty;
        EXPECT_EQ(VRKUtil::getServerSystemId(logger), "");
        EXPECT_EQ(VRKUtil::getServerSystemId(logger), "");
        EXPECT_EQ(log.count("serverSystemIdString is empty.  Scanning from SmBios...."), 2u);
    }
    VRK::sys::setRoot(server("standard"));
    std::string id = VRKUtil::getServerSystemId(logger);
    EXPECT_FALSE(id.empty());
    // The root now names a different server, so getting the same identifier back shows that it was
    // kept and not scanned again.
    VRK::sys::setRoot(server("partitionable"));
    EXPECT_EQ(VRKUtil::getServerSystemId(logger), id);
    EXPECT_TRUE(log.contains("serverSystemIdstring already set. Skipped SmBios Scan."));
    VRK::sys::setRoot("");
}

TEST(VRKUtilPlatform, ServerGenerationFromTheProductName) {
    Logger logger("test");
    LogCapture log;
    VRK::sys::setRoot(server("standard"));  // "Genvera RX36 Mk9"
    EXPECT_TRUE(VRKUtil::isMk9Server(logger));
    VRK::sys::setRoot("");
    {
        TempRoot empty;
        EXPECT_FALSE(VRKUtil::isMk9Server(logger));
        EXPECT_TRUE(log.contains("Could not find SMBios, ensure root permission"));
    }
}

TEST(VRKUtilPlatform, SystemUUIDThroughTheComputerSystemData) {
    Logger logger("test");
    VRK::sys::setRoot(server("standard"));
    std::string uuid = VRKUtil::getSystemUUID(logger);
    // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36u) << uuid;
    EXPECT_EQ(VRKUtil::getSystemUUID(logger), uuid);  // read again, same answer
    VRK::sys::setRoot("");
    TempRoot empty;
    EXPECT_EQ(VRKUtil::getSystemUUID(logger), "");
}

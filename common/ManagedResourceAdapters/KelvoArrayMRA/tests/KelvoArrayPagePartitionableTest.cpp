// Every simulated controller of the partitionable server (flat device
// layout, a SATA controller, dual-path drives in external shelves, a RAID 60
// volume whose buffers regrow), refreshed into a page and converted, against
// its description.
#include <gtest/gtest.h>

#include "KelvoArrayPageChecks.h"
#include "SimState.h"

namespace katest {
namespace {

TEST(KelvoArrayPagePartitionable, EveryControllerAsDescribed) { checkServer("partitionable"); }

TEST(KelvoArrayPagePartitionable, ADegradedShelfAndAFailedDualPathDrive) {
    checkServer("partitionable", [] {
        vrksim::set("array.controllers.0.physicalDrives.3.paths.0.failed", true);
        arraysim::failDrive(0, 9);
        arraysim::setPower(0, 0, "degraded");
    });
}

TEST(KelvoArrayPagePartitionable, ParityDataIsReadOnlyWithPendingEvents) {
    PageServer server("partitionable");
    const std::string node = "/vmfs/devices/char/vmkdriver/tvxss-c0d0";
    KelvoArrayControllerPrivateData foreground;
    ASSERT_EQ(refresh(foreground, node, true, nullptr), 0);
    std::size_t mirror = 0;
    for (const arraysim::CommandRecord& r : commandsTo(node)) mirror += r.command == "mirrorGroups";
    EXPECT_EQ(mirror, 2u);  // the RAID 60 volume's data regrows once
    KelvoArrayControllerPrivateData background(foreground);
    arraysim::clearCommandLog();
    ASSERT_EQ(refresh(background, node, false, &foreground), 0);
    for (const arraysim::CommandRecord& r : commandsTo(node)) {
        EXPECT_NE(r.command, "mirrorGroups");
        EXPECT_NE(r.command, "identifyLogicalDrive");
    }
    std::vector<KelvoArrayLogicalDisk> volumes;
    background.get_logical_disks(volumes);
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes[0].getParityGroupIDs(), (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(volumes[0].getOSName(), "/dev/tvxss-c0d0");
}

}  // namespace
}  // namespace katest

// Discovery, host nodes of logical drives and driver files on the tree
// layout ("/dev/tvxss").  The flat layout, whose flag stays set for the
// process, is tested in a program of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "DiscoverySupport.h"

namespace {

using zorctest::controller;
using zorctest::discover;
using zorctest::hostNode;
using Paths = std::vector<std::string>;

using ZorcTreeLayout = zorctest::DiscoveryTest;

TEST_F(ZorcTreeLayout, TheStandardServerProbesOnlyControllerNamesOfTheTree) {
    use(referenceServer("standard"));
    int rc = -2;
    EXPECT_EQ(discover(&rc), (Paths{"/dev/tvxss/c0d0"}));
    EXPECT_EQ(rc, 0);
    // The volumes' nodes and the partition are never opened, nor are the flat directories looked at.
    EXPECT_EQ(zorctest::openedNodes(), (Paths{"/dev/tvxss/c0d0"}));
    EXPECT_FALSE(zorc_flat_device_layout());
}

TEST_F(ZorcTreeLayout, NamesPartitionsSubdirectoriesAndTheWhitelist) {
    use("", {{"controllers",
              {controller("/dev/tvxss/c0d0", "0x33541EF7"), controller("/dev/tvxss/c1d0", "0x33561EF7"),
               controller("/dev/tvxss/c2d1", "0x33541EF7")}},
             {"otherNodes", {{{"path", "/dev/tvxss/c0d0p1"}, {"nodeKind", "block"}}}}});
    EXPECT_EQ(discover(), (Paths{"/dev/tvxss/c0d0", "/dev/tvxss/c1d0"}));
    EXPECT_EQ(zorctest::openedNodes(), (Paths{"/dev/tvxss/c0d0", "/dev/tvxss/c1d0"}));

    // Subdirectories host0 and host1: each is scanned as a tree of its own.
    use("", {{"controllers",
              {controller("/dev/tvxss/host0/c0d0", "0x33541EF7"),
               controller("/dev/tvxss/host1/c0d0", "0x33561EF7")}}});
    int rc = -2;
    EXPECT_EQ(discover(&rc), (Paths{"/dev/tvxss/host0/c0d0", "/dev/tvxss/host1/c0d0"}));
    EXPECT_EQ(rc, 0);

    // A board off the table: refused by a whitelist that has entries, admitted by an empty one.
    use("", {{"controllers", {controller("/dev/tvxss/c0d0", "0x7E001EF7")}}});
    EXPECT_TRUE(discover().empty());
    EXPECT_TRUE(zorctest::opened("/dev/tvxss/c0d0"));
    zorc_free_whitelist();
    EXPECT_EQ(discover(), (Paths{"/dev/tvxss/c0d0"}));

    // A node whose open fails is skipped.
    use(referenceServer("standard"));
    vrksim::setFault("array.open[/dev/tvxss/c0d0]", {});
    EXPECT_TRUE(discover().empty());
}

TEST_F(ZorcTreeLayout, DirectoriesThatCannotBeListedGiveMinusOne) {
    use("");
    int rc = 0;
    EXPECT_TRUE(discover(&rc).empty());
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(zorc_discover_controllers(nullptr), -1);
}

TEST_F(ZorcTreeLayout, EachVolumeOfTheStandardServerFindsItsNode) {
    use(referenceServer("standard"));
    ASSERT_EQ(discover().size(), 1u);
    const arraysim::json c = arraysim::description()["controllers"][0];
    for (const arraysim::json& ld : c["logicalDrives"])
        EXPECT_EQ(hostNode("/dev/tvxss/c0d0", ld["number"].get<int>()), ld["hostNode"].get<std::string>())
            << "logical drive " << ld["number"];
    EXPECT_EQ(hostNode("/dev/tvxss/c0d0", 9), "");  // no such logical drive
    // The volume found only by searching the directory, once its node is gone.
    vrksim::set("array.controllers.0.logicalDrives.3.hostNode", "");
    EXPECT_EQ(hostNode("/dev/tvxss/c0d0", 3), "");
    // A controller path of another form.
    const int fd = VRK::sys::openDevice("/dev/tvxss/c0d0", O_RDWR);
    char out[ZORC_PATH_MAX];
    const unsigned char lun[8] = {};
    EXPECT_EQ(zorc_logical_drive_os_name(fd, "/dev/other/c0d0", lun, 0, out), -1);
    VRK::sys::closeDevice(fd);
}

TEST_F(ZorcTreeLayout, DriverFilesNameTheDriverAndItsVersion) {
    use(referenceServer("standard"));
    char name[ZORC_DRIVER_TEXT_SIZE], version[ZORC_DRIVER_TEXT_SIZE];
    ASSERT_EQ(zorc_identify_driver_info(0x33541EF7u, name, version), 0);
    EXPECT_STREQ(name, "tvxss");
    EXPECT_STREQ(version, "6.4.12-1vrk");
    ASSERT_EQ(zorc_identify_driver_info(0x12345678u, name, version), 0);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(version, "");

    use("");
    const std::string longVersion(100, 'v');
    server_->write("proc/driver/early/a", "Driver Version: 1.0\nBoard ID: 0x00000001:\n");
    server_->write("proc/driver/late/b",
                   "x\nBoard ID:   0x00000002  : rest: more\nDriver Version: " + longVersion + "\n");
    server_->write("proc/driver/late/c", "Board ID: 0x00000003\nDriver Version:  3.0 \n");
    EXPECT_EQ(zorc_identify_driver_info(1, name, version), 0);  // its version line came first
    EXPECT_STREQ(name, "");
    ASSERT_EQ(zorc_identify_driver_info(2, name, version), 0);
    EXPECT_STREQ(name, "late");
    EXPECT_EQ(std::string(version), longVersion.substr(0, 63));  // 63 characters and the NUL
    ASSERT_EQ(zorc_identify_driver_info(3, name, version), 0);
    EXPECT_STREQ(version, "3.0");

    server_->remove("proc/driver/early/a");
    server_->remove("proc/driver/late/b");
    server_->remove("proc/driver/late/c");
    std::filesystem::remove_all(server_->dir() + "/proc");
    EXPECT_EQ(zorc_identify_driver_info(3, name, version), -1);  // no /proc/driver

    // This machine's own driver directory names no array controller.
    server_.reset();
    if (VRK::sys::nodeKind("/proc/driver") == VRK::sys::NodeKind::Directory) {
        EXPECT_EQ(zorc_identify_driver_info(0x33541EF7u, name, version), 0);
        EXPECT_STREQ(name, "");
        EXPECT_STREQ(version, "");
    }
}

}  // namespace

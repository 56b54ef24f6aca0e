// Discovery and host nodes on the flat layout ("/dev" and
// "/vmfs/devices/char/vmkdriver"), and the generic SCSI nodes.  Scanning the
// flat directories sets the process-wide layout flag.
#include <gtest/gtest.h>

#include "DiscoverySupport.h"

namespace {

using zorctest::controller;
using zorctest::discover;
using zorctest::hostNode;
using zorctest::opened;
using Paths = std::vector<std::string>;

const std::string kVmk = "/vmfs/devices/char/vmkdriver/";

using ZorcFlatLayout = zorctest::DiscoveryTest;

TEST_F(ZorcFlatLayout, ThePartitionableServerListsItsTwoControllers) {
    use(referenceServer("partitionable"));
    int rc = -2;
    EXPECT_EQ(discover(&rc), (Paths{kVmk + "tvxss-c0d0", kVmk + "tvxss-c1d0"}));
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(zorc_flat_device_layout());
    EXPECT_FALSE(opened(kVmk + "qzka0"));      // a regular file is never opened
    EXPECT_TRUE(opened(kVmk + "qzvka1"));      // probed: a board off the table
    EXPECT_TRUE(opened("/dev/sg0"));           // probed: another maker's INQUIRY
    EXPECT_TRUE(opened("/dev/tvxss-c0d0"));    // probed: a volume's node, no controller
    EXPECT_FALSE(opened("/dev/tvxss-lun34"));  // not a controller name
    EXPECT_FALSE(opened("/dev/tvxss/disc0/c0d1"));
    const auto log = arraysim::commandLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const arraysim::CommandRecord& r) {
        return r.node == "/dev/sg0" && r.command == "sgInquiry";
    }));
    // With an empty whitelist the board off the table is listed too; the generic node still is not.
    zorc_free_whitelist();
    EXPECT_EQ(discover(), (Paths{kVmk + "tvxss-c0d0", kVmk + "tvxss-c1d0", kVmk + "qzvka1"}));
}

TEST_F(ZorcFlatLayout, FlatNamesArePassedByPrefix) {
    use("", {{"controllers",
              {controller(kVmk + "tvxss-c0d0", "0x33541EF7"), controller(kVmk + "tvxss-c0d1", "0x33541EF7"),
               controller(kVmk + "qzka0", "0x33541EF7"), controller(kVmk + "qzvka1", "0x33561EF7"),
               controller(kVmk + "qzdka2", "0x33601EF7"), controller(kVmk + "tvxss-c1d0p1", "0x33541EF7"),
               controller("/dev/tvxss-c3d0", "0x33541EF7")}}});
    // One pass per prefix; the "qzka" pass takes the three names in sorted order.
    EXPECT_EQ(discover(), (Paths{"/dev/tvxss-c3d0", kVmk + "tvxss-c0d0", kVmk + "qzdka2", kVmk + "qzka0",
                                 kVmk + "qzvka1"}));
    EXPECT_FALSE(opened(kVmk + "tvxss-c0d1"));
    EXPECT_FALSE(opened(kVmk + "tvxss-c1d0p1"));
    EXPECT_TRUE(zorc_flat_device_layout());
}

TEST_F(ZorcFlatLayout, GenericScsiNodesPassOnlyAsAControllerOfTheWhitelist) {
    use("", {{"controllers",
              {controller("/dev/sg1", "0x33541EF7", "QZ", "KA214i MK9"),
               controller("/dev/sg2", "0x33541EF7", "QZ", "KA214i MK9", 0),     // a disk
               controller("/dev/sg3", "0x33541EF7", "QZ", "KA999 MK1"),         // a product off the list
               controller("/dev/sg4", "0x33541EF7", "OTHRVEND", "KA214i MK9"),  // another maker
               controller("/dev/sg5", "0x7E001EF7", "QZ", "KA214i MK9"),        // a board off the list
               controller("/dev/sgx", "0x33541EF7", "QZ", "KA214i MK9")}}});
    EXPECT_EQ(discover(), (Paths{"/dev/sg1"}));
    EXPECT_FALSE(opened("/dev/sgx"));
    // Short names of fewer than 16 characters admit boards, never generic nodes.
    zorc_free_whitelist();
    zorc_whitelist_add_board(0x33541EF7u, "KA214i MK9", 10);
    EXPECT_TRUE(discover().empty());
    // A failing inquiry refuses the node.
    zorctest::whitelistReferenceBoards();
    vrksim::setFault("array.sgio[/dev/sg1]", {});
    EXPECT_TRUE(discover().empty());
}

TEST_F(ZorcFlatLayout, TheWhitelistKeepsOneEntryPerBoardWithItsNameCut) {
    use("", {{"controllers", {controller("/dev/sg1", "0x33541EF7", "QZ", "A NAME LONGER TH")}}});
    zorc_free_whitelist();
    EXPECT_EQ(zorc_whitelist_add_board(0x33541EF7u, "A NAME LONGER THAN SIXTEEN", 26), 0);
    EXPECT_EQ(zorc_whitelist_add_board(0x33541EF7u, "OTHER", 5), 0);  // already listed: unchanged
    EXPECT_EQ(discover(), (Paths{"/dev/sg1"}));
}

TEST_F(ZorcFlatLayout, EachVolumeOfThePartitionableServerFindsItsNode) {
    use(referenceServer("partitionable"));
    ASSERT_EQ(discover().size(), 2u);
    const arraysim::json doc = arraysim::description();  // kept: the loop walks a part of it
    for (const arraysim::json& c : doc["controllers"]) {
        const std::string node = c["node"].get<std::string>();
        if (node.find("tvxss-") == std::string::npos) continue;
        for (const arraysim::json& ld : c["logicalDrives"])
            EXPECT_EQ(hostNode(node, ld["number"].get<int>()), ld.value("hostNode", ""))
                << node << " logical drive " << ld["number"];
    }
    char name[ZORC_DRIVER_TEXT_SIZE], version[ZORC_DRIVER_TEXT_SIZE];
    ASSERT_EQ(zorc_identify_driver_info(0x33601EF7u, name, version), 0);
    EXPECT_STREQ(name, "tvxss");
    EXPECT_STREQ(version, "6.4.12-1vrk");
}

}  // namespace

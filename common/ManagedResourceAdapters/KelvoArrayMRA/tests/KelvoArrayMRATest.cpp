// The board table, the controller address and the discoverer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "ArraySim.h"
#include "KelvoArrayBoardIDs.h"
#include "KelvoArrayControllerAddress.h"
#include "KelvoArrayDiscoverer.h"
#include "QzZorc.h"
#include "SimState.h"
#include "TempServer.h"

namespace {

std::string referenceServer(const std::string& name) {
    return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name;
}

TEST(KelvoArrayBoardIDs, FiftyEightBoardsAndTheTerminator) {
    ASSERT_EQ(KelvoArrayBoardIDsCount, 58);
    std::set<std::uint32_t> ids;
    for (int i = 0; i < KelvoArrayBoardIDsCount; ++i) {
        const KelvoArrayBoardID& b = KelvoArrayBoardIDs[i];
        EXPECT_TRUE(ids.insert(b.boardId).second) << std::hex << b.boardId;
        EXPECT_EQ(kelvoArrayBoardIDsLookupBoardID(b.boardId), i);
        EXPECT_EQ(std::string(b.longName).rfind("Kelvo Array ", 0), 0u) << b.longName;
        EXPECT_TRUE(b.controllerType == 2 || b.controllerType == 3) << b.longName;
        EXPECT_TRUE(std::strlen(b.shortName) == 0 || std::strlen(b.shortName) >= 16) << b.longName;
        EXPECT_EQ(b.internalPortLetter, 'I');
        EXPECT_EQ(b.externalPortLetter, 'E');
    }
    EXPECT_TRUE(ids.count(ZORC_HOTPLUG_CHECKED_BOARD_ID));
    const int unknown = kelvoArrayBoardIDsLookupBoardID(0x12345678u);
    EXPECT_EQ(unknown, KelvoArrayBoardIDsCount);
    EXPECT_EQ(KelvoArrayBoardIDs[unknown].boardId, 0u);
    EXPECT_STREQ(kelvoArrayBoardIDsGetControllerName(unknown), "Unknown Kelvo Array");
    EXPECT_EQ(kelvoArrayBoardIDsGetControllerType(unknown), 0);
    EXPECT_STREQ(KelvoArrayBoardIDs[unknown].shortName, "");
    EXPECT_EQ(KelvoArrayBoardIDs[unknown].internalPorts + KelvoArrayBoardIDs[unknown].externalPorts, 0);
    EXPECT_STREQ(kelvoArrayBoardIDsGetControllerName(kelvoArrayBoardIDsLookupBoardID(0x33541EF7u)),
                 "Kelvo Array KA214i Mk9");
}

TEST(KelvoArrayBoardIDs, TheReferenceServersControllersAreOnTheTable) {
    for (const char* name : {"standard", "partitionable"}) {
        vrksim::TempServer server(referenceServer(name));
        const arraysim::json doc = arraysim::description();  // kept: the loop walks a part of it
        for (const arraysim::json& c : doc["controllers"]) {
            const std::uint32_t id =
                static_cast<std::uint32_t>(std::stoul(c["boardId"].get<std::string>(), nullptr, 16));
            const int row = kelvoArrayBoardIDsLookupBoardID(id);
            if (c["node"] ==
                "/vmfs/devices/char/vmkdriver/qzvka1") {  // the one kept off the table on purpose
                EXPECT_EQ(row, KelvoArrayBoardIDsCount);
                continue;
            }
            ASSERT_LT(row, KelvoArrayBoardIDsCount) << name << " " << c["node"];
            if (!c.contains("ports")) continue;
            EXPECT_EQ(KelvoArrayBoardIDs[row].internalPorts, c["ports"]["internal"].get<int>()) << c["node"];
            EXPECT_EQ(KelvoArrayBoardIDs[row].externalPorts, c["ports"]["external"].get<int>()) << c["node"];
            EXPECT_EQ(KelvoArrayBoardIDs[row].controllerType, c.value("sas", false) ? 2 : 3) << c["node"];
        }
    }
}

TEST(KelvoArrayControllerAddress, PathLunEqualityAndText) {
    KelvoArrayControllerAddress a, b;
    EXPECT_STREQ(a.get_device_node(), "");
    const char lun[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    char other[8];
    std::memcpy(other, lun, 8);
    other[7] = 8;
    a.set_lunaddress(lun);
    b.set_lunaddress(other);
    a.set_device_node("/dev/tvxss/c0d0");
    b.set_device_node("/dev/tvxss/c0d0");
    EXPECT_NE(a, b);
    b.set_lunaddress(lun);
    EXPECT_EQ(a, b);
    b.set_device_node("/dev/tvxss/c1d0");
    EXPECT_NE(a, b);
    KelvoArrayControllerAddress copy(a);
    EXPECT_EQ(copy, a);
    EXPECT_EQ(a.toString(), "00:01:02:03:04:05:06:07");
    const std::string longPath(1030, 'p');
    a.set_device_node(longPath.c_str());
    EXPECT_EQ(std::string(a.get_device_node()), longPath.substr(0, 1023));
}

TEST(KelvoArrayDiscoverer, FindsTheStandardControllerAndEmptiesTheWhitelistWhenDestroyed) {
    vrksim::TempServer server(referenceServer("standard"));
    {
        Logger logger("test");
        KelvoArrayDiscoverer discoverer(logger);
        EXPECT_EQ(discoverer.get_controller_devicenode(0), nullptr);
        ASSERT_EQ(discoverer.discover(), 0);
        ASSERT_EQ(discoverer.addresses().size(), 1u);
        EXPECT_STREQ(discoverer.get_controller_devicenode(0), "/dev/tvxss/c0d0");
        EXPECT_EQ(std::memcmp(discoverer.get_controller_lunaddress(0), "\0\0\0\0\0\0\0\0", 8), 0);
        EXPECT_EQ(discoverer.get_controller_devicenode(-1), nullptr);
        EXPECT_EQ(discoverer.get_controller_devicenode(1), nullptr);
        EXPECT_EQ(discoverer.get_controller_lunaddress(1), nullptr);
        // The whitelist holds the table: a board off it is refused.
        vrksim::set("array.controllers.0.boardId", "0x7E001EF7");
        KelvoArrayDiscoverer second;
        ASSERT_EQ(second.discover(), 0);
        EXPECT_TRUE(second.addresses().empty());
        vrksim::set("array.controllers.0.boardId", "0x33541EF7");
        ASSERT_EQ(discoverer.discover(), 0);  // a second call appends again
        EXPECT_EQ(discoverer.addresses().size(), 2u);
    }
    // Both discoverers are gone, and the whitelist with them: every board passes.
    vrksim::set("array.controllers.0.boardId", "0x7E001EF7");
    zorc_controller_node* list = nullptr;
    ASSERT_EQ(zorc_discover_controllers(&list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->device_path, "/dev/tvxss/c0d0");
    zorc_free_controller_list(&list);
    EXPECT_EQ(list, nullptr);
}

TEST(KelvoArrayDiscoverer, AFailingDiscoveryIsReturned) {
    vrksim::TempServer server;
    KelvoArrayDiscoverer discoverer;
    EXPECT_EQ(discoverer.discover(), -1);
    EXPECT_TRUE(discoverer.addresses().empty());
}

}  // namespace

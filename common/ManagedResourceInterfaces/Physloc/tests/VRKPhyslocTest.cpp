/*
 * Exercises the location service against simulated servers and compares complete texts, part lists
 * and identifiers. Tuples are built by loc, and the simulator's settings choose the platform or
 * make the BMC unreachable. Its call counts and handle balance show when a BMC handle is opened,
 * shared and given back. Tests on the fixture get a new server each; the last two pick server
 * directories themselves, because they depend on SMBIOS and inventory contents.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "SimState.h"
#include "TempServer.h"
#include "VRKPhysloc.h"

using VRK::VRKPhysloc;

namespace {

// Starts from the null location, so bytes that are not listed stay unset. A tuple has eight bytes,
// so the list must not be longer.
physloc_t loc(std::initializer_list<int> bytes) {
    physloc_t l = BMC_physloc_NULL;
    int i = 0;
    for (int b : bytes) l.byte[i++] = static_cast<uint8_t>(b);
    return l;
}

// Marks a byte as unset in the tables below.
constexpr int X = 0xFF;

// Turns a vector into one string, so a single comparison checks values, order and count.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& t : v) s += (s.empty() ? "" : ",") + t;
    return s;
}
std::string join(const std::vector<unsigned short>& v) {
    std::string s;
    for (auto t : v) s += (s.empty() ? "" : ",") + std::to_string(t);
    return s;
}

class PhyslocTest : public ::testing::Test {
protected:
    // Made before each test body and destroyed after it, so every test on this fixture starts with
    // its own server.
    vrksim::TempServer server;
    // Call it before the look-up: the platform is taken from the handle's interface type and
    // product id. With no reference held, the next look-up opens a handle that carries the new
    // values.
    void platform(int interfaceType, int productId) {
        vrksim::set("bmc.interfaceType", interfaceType);
        vrksim::set("bmc.productId", productId);
    }
};

struct TextCase {
    physloc_t location;
    const char* text;
};

}  // namespace

TEST_F(PhyslocTest, LocationTextsOnAStandardServer) {
    // Socket numbers are hexadecimal, so 12 prints as C, while the other numbers are decimal. In
    // the last four rows class 10 is refused by its range, and classes 0, 3 and 5 because they
    // have no text.
    const TextCase cases[] = {
        {loc({0x85, X, 3}), "Slot=3"},
        {loc({0x85, X, X}), "Slot=Unknown"},
        {loc({0x88, X, 0}), "Embedded Controller=0"},
        {loc({0x88, 2, X}), "Embedded Controller=2"},
        {loc({0x10, X, 1}), "CPUSocket=1 on System Mainboard"},
        {loc({0x20, X, 2, 4}), "CPUSocket=2 on ProcessorBoard=4"},
        {loc({0x40, X, 2}), "PowerSupplySlot=2"},
        {loc({0x40, X, 2, X, X, 1}), "PowerSupplySlot=2 in Chassis=1"},
        {loc({0x79, X, 12}), "Socket=C on System Mainboard"},
        {loc({0x74, X, 10, 2}), "Socket=A on ProcessorBoard=2"},
        {loc({0x72, X, X, 3}), "ProcessorBoard=3"},
        {loc({0x72, X, X, X}), "System Mainboard"},
        {loc({0x63, X, 5}), "CabinetFan=5"},
        {loc({0x64, X, 6}), "CardCageFan=6"},
        {loc({0x61}), "Platform backplane"},
        {loc({0x6E}), "Unknown Platform location"},
        {loc({0x91, X, X, X, 2}), "Cell Mainboard in Cell=2"},
        {loc({0x9E}), "Unknown Cell location"},
        {loc({0x85, X, 1, X, X, 2, 3, 4}), "Slot=1 in Bay=3 Chassis=2 Cabinet=4"},
        {loc({0xA5, X, 1}), "Unknown Physical Location"},
        {loc({0x05, X, 1}), "Unknown Physical Location"},
        {loc({0x35, X, 1}), "Unknown Physical Location"},
        {loc({0x55, X, 1}), "Unknown Physical Location"},
    };
    for (const auto& c : cases) EXPECT_EQ(VRKPhysloc::physlocToHWLocation(c.location), c.text);
    // No reference was taken, so each look-up opened a handle for itself; the balance shows that
    // all of them were given back.
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(PhyslocTest, PlatformVariantsOfTheTexts) {
    platform(1, 0x1201);  // blade
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x83, X, 1})), "Mezzanine Slot=1");
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x84, X, 2})), "BLOM Slot=2");
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x88, X, 3})), "Embedded Controller in Slot=3");
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x40, X, 1, X, X, 7})), "PowerSupplySlot=1 in Blade=7");
    platform(11, 0x1002);  // large partitionable
    // Bytes 3 and 4, the root port and root complex of this slot, do not appear in the text. Bay 0
    // does, because 0 counts as set.
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x83, X, 4, 3, 1, 2, 0, 1})),
              "Slot=4 Bay=0 Blade=2 Enclosure=1");
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x84, X, 4})), "Mezzanine=4");
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x88, X, 0, X, 2})),
              "Embedded Controller at RootComplex=2");
    platform(1, 0x1000);  // cell-based
    // Byte 5 is written before byte 4, hence backplane 3 ahead of cell 2.
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x85, X, 1, X, 2, 3})), "Slot=1 in Backplane=3 Cell=2");
}

TEST_F(PhyslocTest, LocationInfoVectorsOnAStandardServer) {
    // Codes stand in the same order as the texts. The row with 9 and 5 in bytes 3 and 4 loses
    // both: kind 5 leaves out byte 3, and class 8 leaves out byte 4 unless the caller asks for
    // partitionable parts.
    struct Case {
        physloc_t location;
        const char* texts;
        const char* codes;
    } cases[] = {
        {loc({0x85, X, 3}), "3", "3"},
        {loc({0x88, X, 0}), "0", "17"},
        {loc({0x88, 2, 0}), "2", "17"},
        {loc({0x10, X, 1}), "1", "4"},
        {loc({0x20, X, 2, 4}), "2,4", "4,0"},
        {loc({0x40, X, 2}), "2", "0"},
        {loc({0x79, X, 12}), "0C,0", "4,17"},
        {loc({0x79, 1, 12, 2}), "0C01,2", "4,15"},
        {loc({0x63, X, 10}), "0A", "4"},
        {loc({0x30, X, 9}), "9", "12"},
        {loc({0x85, X, 1, 9, 5, 2, 3, 4}), "1,2,3,4", "3,14,2,7"},
        {loc({0x40, X, 1, X, 6}), "1,6", "0,14"},
        {BMC_physloc_NULL, "", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts{};
        std::vector<unsigned short> codes{};
        // Also 0 for the null location, whose two vectors stay empty and so have equal lengths.
        EXPECT_EQ(VRKPhysloc::createLocationInfoVectors(c.location, &texts, &codes, false), 0);
        EXPECT_EQ(join(texts), c.texts) << c.texts;
        EXPECT_EQ(join(codes), c.codes) << c.texts;
    }
}

TEST_F(PhyslocTest, PartitionableSlotPartsWhenTheCallerSaysSo) {
    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    // With the flag set, bytes 2 to 7 all become parts in their own order: slot 4, root port 3,
    // root complex 1, blade 2, bay 0, enclosure 1. The simulated platform was not changed, so the
    // codes follow from the flag alone.
    physloc_t slot = loc({0x83, X, 4, 3, 1, 2, 0, 1});
    EXPECT_EQ(VRKPhysloc::createLocationInfoVectors(slot, &texts, &codes, true), 0);
    EXPECT_EQ(join(texts), "4,3,1,2,0,1");
    EXPECT_EQ(join(codes), "3,15,9,1,2,10");
    // The text overload converts the BMC library's text form.
    char text[BMC_PHYSLOC_STR_MAX + 1];
    BMC_physloc_to_str(loc({0x85, X, 3}), text);
    // The call appends, so the six earlier parts must go first.
    texts.clear();
    codes.clear();
    EXPECT_EQ(VRKPhysloc::createLocationInfoVectors(std::string(text), &texts, &codes), 0);
    EXPECT_EQ(join(texts), "3");
}

TEST_F(PhyslocTest, UniqueIdentifiers) {
    EXPECT_EQ(VRKPhysloc::physlocToUniqueID("VRK_PCIDevice", loc({0x85, X, 3}), 7), "QZX:VRK_PCIDevice:3");
    // The parts are 1, 2, 3, 4 from slot to cabinet and appear in reverse; the number 0 is not
    // used because parts exist.
    EXPECT_EQ(VRKPhysloc::physlocToUniqueID("VRK_Fan", loc({0x85, X, 1, X, X, 2, 3, 4}), 0),
              "QZX:VRK_Fan:4-3-2-1");
    EXPECT_EQ(VRKPhysloc::physlocToUniqueID("VRK_Cell", loc({0x91, X, X, X, 2}), 0), "QZX:VRK_Cell:2-CELL");
    // Fan numbers are two hexadecimal digits in parts, so 1 becomes 01, unlike in the readable
    // text.
    EXPECT_EQ(VRKPhysloc::physlocToUniqueID("VRK_IOC", loc({0x64, X, 1}), 0), "QZX:VRK_IOC:01-IOC");
    EXPECT_EQ(VRKPhysloc::physlocToUniqueID("VRK_Fan", BMC_physloc_NULL, 12), "QZX:VRK_Fan:12");
    // The four identifiers above with a real location each opened a handle, since nobody held a
    // reference.
    EXPECT_EQ(vrksim::callCount("BMC_open"), 4u);  // the null location needs no BMC
}

TEST_F(PhyslocTest, WithoutABmc) {
    vrksim::set("bmc.reachable", false);
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x85, X, 3})), "Unknown Physical Location");
    // An entry already present shows that a failed call neither appends to the vector nor clears
    // it. The result is 2 although the lengths differ, because the lease is tested first.
    std::vector<std::string> texts{"keep"};
    std::vector<unsigned short> codes;
    EXPECT_EQ(VRKPhysloc::createLocationInfoVectors(loc({0x85, X, 3}), &texts, &codes, false), 2);
    EXPECT_EQ(join(texts), "keep");
    EXPECT_TRUE(codes.empty());
    // No parts could be made without the BMC, so the number 5 ends the identifier.
    EXPECT_EQ(VRKPhysloc::physlocToUniqueID("VRK_PCIDevice", loc({0x85, X, 3}), 5), "QZX:VRK_PCIDevice:5");

    // A failed init prints its message to standard output, which is compared here in full.
    testing::internal::CaptureStdout();
    EXPECT_EQ(VRKPhysloc::init(2), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BMC_open() init failed: BMC not reachable\n");
    // Nothing was acquired and no other user holds a reference, so this close has nothing to drop.
    EXPECT_EQ(VRKPhysloc::close(2), 0);
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(PhyslocTest, InitAndCloseCountReferences) {
    // The BMC count runs 1, 2 with the two init calls, then 1 and 0 with the first two close
    // calls. The handle must stay open until the count reaches 0.
    EXPECT_EQ(VRKPhysloc::init(255), 0);
    EXPECT_EQ(VRKPhysloc::init(2), 0);
    VRKPhysloc::physlocToHWLocation(loc({0x85, X, 1}));
    // The look-up used the handle that init had opened, and the second init did not open another.
    EXPECT_EQ(vrksim::callCount("BMC_open"), 1u);
    EXPECT_EQ(VRKPhysloc::close(255), 0);
    EXPECT_EQ(vrksim::balance("bmc.handle"), 1);
    EXPECT_EQ(VRKPhysloc::close(2), 0);
    EXPECT_EQ(VRKPhysloc::close(255), 0);  // counts already at 0 stay there
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(PhyslocTest, AGuardHoldsItsReferencesForItsScope) {
    {
        VRK::PhyslocGuard guard(VRKPhysloc::PHYSLOC_ALL);
        EXPECT_TRUE(guard.ready());
        EXPECT_EQ(vrksim::balance("bmc.handle"), 1);
    }
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
    try {
        VRK::PhyslocGuard guard(VRKPhysloc::PHYSLOC_BMC);
        // Unwinding destroys the guard before the handler runs, so the reference is already back
        // when the balance is read.
        throw std::runtime_error("a failed start");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0) << "given back when an exception leaves the scope";
}

// A user whose BMC handle could not be opened took no reference, so it
// gives none back: the handle another user opened later stays open.
TEST_F(PhyslocTest, AGuardWithoutItsBmcLeavesAnotherUsersHandleOpen) {
    vrksim::set("bmc.reachable", false);
    testing::internal::CaptureStdout();
    // Held by pointer so that it can be destroyed while the later guard is still alive.
    auto early = std::make_unique<VRK::PhyslocGuard>(VRKPhysloc::PHYSLOC_ALL);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(early->ready());
    vrksim::set("bmc.reachable", true);
    VRK::PhyslocGuard later(VRKPhysloc::PHYSLOC_BMC);
    ASSERT_TRUE(later.ready());
    // Gives back the PCI reference only. Releasing the BMC as well would take the count from 1 to
    // 0 and close the handle of the later guard.
    early.reset();
    EXPECT_EQ(vrksim::balance("bmc.handle"), 1);
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x85, X, 1})), "Slot=1");
    // One call is the early guard's failed attempt, the other is the later guard's success; the
    // look-up added none.
    EXPECT_EQ(vrksim::callCount("BMC_open"), 2u) << "the later user's handle served the look-up";
}

// Each server lives in its own block and is gone before the next is made. The helper outlives them
// all, so the changing answers also show that the SMBIOS cache is renewed when the root changes.
TEST(PhyslocPlatformTest, PartitionableServerIsRecognisedFromSmbios) {
    {
        vrksim::TempServer standard(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
        EXPECT_FALSE(VRKPhysloc::isKorrowind());
    }
    {
        vrksim::TempServer partitionable(std::string(VRK_SOURCE_DIR) + "/sim/servers/partitionable");
        EXPECT_TRUE(VRKPhysloc::isKorrowind());
        // The partitionable texts follow from SMBIOS even when the BMC reports
        // an ordinary product.
        EXPECT_EQ(VRKPhysloc::physlocToHWLocation(loc({0x84, X, 4})), "Mezzanine=4");
    }
    {
        // Made without a server directory; the answer must fall back to false and not keep the
        // true of the block before.
        vrksim::TempServer none;
        EXPECT_FALSE(VRKPhysloc::isKorrowind());
    }
}

TEST(PhyslocPciTest, FunctionsOfTheStandardServer) {
    vrksim::TempServer srv(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
    // Want holds the complete tuple: kind 5 with a slot number, kind 8 with 0 for an embedded
    // function, and 0x8F with nothing else set for one the inventory does not know.
    struct Case {
        pcidev_t pci;
        physloc_t want;
    } cases[] = {
        {{0, 0x04, 0, 0}, loc({0x85, X, 1})},  // slot 1
        {{0, 0x05, 0, 1}, loc({0x85, X, 2})},  // slot 2, second function
        {{7, 0x00, 0, 0}, loc({0x88, X, 0})},  // embedded; the segment is not used
        {{0, 0x77, 0x1F, 7}, loc({0x8F})},     // not in the inventory
    };
    for (int pass = 0; pass < 2; ++pass) {  // with a temporary inventory, then a shared one
        if (pass == 1) {
            // Takes the PCI bit only, so no BMC handle is opened. The second pass must give the
            // same tuples as the first.
            ASSERT_EQ(VRKPhysloc::init(1), 0);
        }
        for (const auto& c : cases) {
            physloc_t l = VRKPhysloc::getPhyslocFromPCITuple(c.pci);
            EXPECT_EQ(std::memcmp(l.byte, c.want.byte, 8), 0) << pass << " bus " << c.pci.bus;
        }
    }
    // Drops the shared inventory, so the look-up below reads a temporary one again and its tuple
    // goes straight into the text function.
    VRKPhysloc::close(1);
    EXPECT_EQ(VRKPhysloc::physlocToHWLocation(VRKPhysloc::getPhyslocFromPCITuple(pcidev_t{0, 4, 0, 0})),
              "Slot=1");
}

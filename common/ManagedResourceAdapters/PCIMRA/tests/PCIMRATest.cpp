// The PCI function and slot adapters on the reference servers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PCICapabilities.h"
#include "PCIDeviceMRA.h"
#include "PCISlotMRA.h"
#include "PCISlotTable.h"
#include "SystemPaths.h"

namespace {

std::string server(const char* name) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name; }

class Adapters : public ::testing::Test {
protected:
    void TearDown() override { VRK::sys::setRoot(""); }
    std::vector<PCIDeviceMRADataObject*> devices(PCIDeviceMRA& mra) {
        std::vector<PCIDeviceMRADataObject*> out;
        PCIDeviceMRADataObject* d = nullptr;
        for (int rc = mra.getFirstData(false, &d); rc == 0; rc = mra.getNextData(false, &d)) out.push_back(d);
        return out;
    }
    std::vector<PCISlotMRADataObject*> slots(PCISlotMRA& mra) {
        std::vector<PCISlotMRADataObject*> out;
        PCISlotMRADataObject* d = nullptr;
        for (int rc = mra.getFirstData(false, &d); rc == 0; rc = mra.getNextData(false, &d)) out.push_back(d);
        return out;
    }
    LogCapture capture;
    Logger logger{std::string("Test")};
};

TEST_F(Adapters, FunctionsOfTheStandardServer) {
    VRK::sys::setRoot(server("standard"));
    std::unique_ptr<PCIDeviceMRA> mra(pciDeviceMRAFactory(logger));
    EXPECT_TRUE(capture.contains("pciDeviceMRAFactory()"));
    const auto list = devices(*mra);
    ASSERT_EQ(24u, list.size());  // the NIC list's second port is not a function of its own
    struct Case {
        std::size_t index;
        unsigned bus, device, function;
        unsigned short vendor, deviceId, subVendor, subDevice;
        unsigned char cls, sub, progIf, rev;
        const char* product;
        std::vector<PCICtrlCapabilityEnum> caps;
        unsigned char loc0, loc2;
    } cases[] = {
        // clang-format off
        {0, 0, 0, 0, 0x8086, 0x2f00, 0x1ef7, 0x22f0, 0x06, 0x00, 0x00, 0x02, "Tessaly Semiconductor Host Bridge(02)",
         {PCI_CAP_PCIE, PCI_CAP_PCIE_GEN3}, 0x88, 0},
        {1, 0, 0x1c, 0, 0x8086, 0x8d10, 0, 0, 0x06, 0x04, 0x00, 0xd5,
         "Tessaly Semiconductor PCI Express Root Port 1(d5)",
         {PCI_CAP_POWER_MANAGEMENT, PCI_CAP_MSI, PCI_CAP_PCIE, PCI_CAP_PCIE_GEN2}, 0x88, 0},
        {9, 0, 0x1f, 2, 0x8086, 0x8d02, 0x1ef7, 0x8030, 0x01, 0x06, 0x01, 0x05,
         "Tessaly Semiconductor SATA Controller [AHCI mode](05)",
         {PCI_CAP_66MHZ, PCI_CAP_FAST_BACK_TO_BACK, PCI_CAP_POWER_MANAGEMENT, PCI_CAP_MSI}, 0x88, 0},
        {17, 4, 0, 0, 0x15b3, 0x1007, 0x1ef7, 0x22f3, 0x02, 0x00, 0x00, 0x00, "Halden Fabrics 40GbE Dual Port Adapter(00)",
         {PCI_CAP_POWER_MANAGEMENT, PCI_CAP_MSI, PCI_CAP_VPD, PCI_CAP_PCIE, PCI_CAP_PCIE_GEN3}, 0x85, 1},
        {19, 5, 0, 1, 0x10df, 0xe200, 0x10df, 0xe280, 0x0c, 0x04, 0x00, 0x10,
         "Corvane Storage 16Gb Fibre Channel Host Adapter(10)",
         {PCI_CAP_POWER_MANAGEMENT, PCI_CAP_MSI, PCI_CAP_VPD, PCI_CAP_PCIE, PCI_CAP_PCIE_GEN3}, 0x85, 2},
        {22, 7, 0, 0, 0x1ef7, 0x0072, 0x1ef7, 0x3040, 0x01, 0x07, 0x00, 0x03, "QZX SAS Host Bus Adapter(03)",
         {PCI_CAP_66MHZ, PCI_CAP_PCIX, PCI_CAP_POWER_MANAGEMENT, PCI_CAP_MSI}, 0x88, 0},
        {23, 8, 0, 0, 0x1ef7, 0x0041, 0x1ef7, 0x0041, 0x01, 0x00, 0x00, 0x01, "QZX SCSI Storage Controller(01)",
         {PCI_CAP_66MHZ, PCI_CAP_FAST_BACK_TO_BACK}, 0x85, 4},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        PCIDeviceMRADataObject* d = list.at(c.index);
        pcidev_t t{};
        EXPECT_EQ(0, d->getPCITuple(t));
        EXPECT_EQ(0u, t.segment);
        EXPECT_EQ(c.bus, t.bus);
        EXPECT_EQ(c.device, t.device);
        EXPECT_EQ(c.function, t.function);
        unsigned short u16 = 0;
        unsigned char u8 = 0;
        EXPECT_EQ(0, d->getVendorID(u16));
        EXPECT_EQ(c.vendor, u16);
        EXPECT_EQ(0, d->getDeviceID(u16));
        EXPECT_EQ(c.deviceId, u16);
        EXPECT_EQ(0, d->getSubVendorID(u16));
        EXPECT_EQ(c.subVendor, u16);
        EXPECT_EQ(0, d->getSubDeviceID(u16));
        EXPECT_EQ(c.subDevice, u16);
        EXPECT_EQ(0, d->getClassCode(u8));
        EXPECT_EQ(c.cls, u8);
        EXPECT_EQ(0, d->getSubClassCode(u8));
        EXPECT_EQ(c.sub, u8);
        EXPECT_EQ(0, d->getProgrammingInterface(u8));
        EXPECT_EQ(c.progIf, u8);
        EXPECT_EQ(0, d->getRevisionID(u8));
        EXPECT_EQ(c.rev, u8);
        EXPECT_EQ(0, d->getCacheLineSize(u8));
        EXPECT_EQ(0x10, u8);
        std::string text;
        EXPECT_EQ(0, d->getPciProductStr(text));
        EXPECT_EQ(c.product, text);
        EXPECT_EQ(c.caps, d->getCapabilities());
        physloc_t l{};
        EXPECT_EQ(0, d->getPhysLoc(l));
        EXPECT_EQ(c.loc0, l.byte[0]);
        EXPECT_EQ(c.loc2, l.byte[2]);
    }
    std::string name;
    list[17]->getVendorID(name);
    EXPECT_EQ("Halden Fabrics", name);
    list[17]->getDeviceID(name);
    EXPECT_EQ("40GbE Dual Port Adapter", name);
    list[17]->getClassCode(name);
    EXPECT_EQ("Network controller", name);

    // The cursor: 2 past the end, again from the start on getFirstData.
    PCIDeviceMRADataObject* d = nullptr;
    EXPECT_EQ(2, mra->getNextData(false, &d));
    EXPECT_EQ(0, mra->getFirstData(true, &d));
    EXPECT_EQ(list[0], d);
    EXPECT_EQ(0, mra->updateAll());
    physloc_t mine = BMC_physloc_NULL;
    mine.byte[0] = 0x12;
    EXPECT_EQ(0, d->setPhysLoc(mine));
    physloc_t back{};
    d->getPhysLoc(back);
    EXPECT_EQ(0x12, back.byte[0]);
}

// A function whose configuration file is cut short keeps its place in the
// list without header values, and the adapter reports why, as the inventory
// under it does.
TEST_F(Adapters, UnreadableConfigurationIsReportedAndLeavesTheFunctionWithoutValues) {
    char dir[] = "/tmp/vrk-pcimra-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::filesystem::path root(dir);
    std::filesystem::copy(server("standard"), root, std::filesystem::copy_options::recursive);
    std::ofstream(root / "proc/bus/pci/00/1f.2", std::ios::binary | std::ios::trunc) << "short";
    VRK::sys::setRoot(root.string());
    std::unique_ptr<PCIDeviceMRA> mra(pciDeviceMRAFactory(logger));
    const auto list = devices(*mra);
    ASSERT_EQ(24u, list.size());
    const PCIDeviceMRADataObject* cut = list[9];
    EXPECT_EQ(0x1fu, cut->tuple.device);
    EXPECT_EQ(2u, cut->tuple.function);
    EXPECT_EQ(0, cut->vendorId);
    EXPECT_TRUE(cut->capabilities.empty());
    EXPECT_EQ(0x8086, list[10]->vendorId);  // the next function is read as usual
    std::vector<std::string> reporters;
    for (const LogLine& line : capture.lines())
        if (line.text.rfind("PCI function 0000:00:1f.2: ", 0) == 0) reporters.push_back(line.source);
    // The shared location inventory, the adapter's own inventory, the adapter.
    EXPECT_EQ(reporters, (std::vector<std::string>{"VRKPhysloc:PCIMRI", "Test:PCIDeviceMRAPCIMRI:PCIMRI",
                                                   "Test:PCIDeviceMRAPCIMRI"}));
    mra.reset();
    std::filesystem::remove_all(root);
}

TEST_F(Adapters, EmptyInventoryGivesTwo) {
    VRK::sys::setRoot("/nonexistent");
    std::unique_ptr<PCIDeviceMRA> mra(pciDeviceMRAFactory(logger));
    PCIDeviceMRADataObject* d = nullptr;
    EXPECT_EQ(2, mra->getFirstData(false, &d));
    EXPECT_EQ(nullptr, d);
    std::unique_ptr<PCISlotMRA> slotMra(pciSlotMRAFactory(logger));
    PCISlotMRADataObject* s = nullptr;
    EXPECT_EQ(2, slotMra->getFirstData(false, &s));
}

TEST_F(Adapters, SlotsOfBothServers) {
    struct Case {
        const char* server;
        std::size_t index;
        PCIConnectorTypeEnum type;
        const char* pinout;
        bool hotPlug;
        std::vector<unsigned> location;  // bytes 0-7
    } cases[] = {
        // clang-format off
        {"standard", 0, PCI_CONNECTOR_OTHER, "PCI Express Gen3", true, {0x85, 0xFF, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"standard", 1, PCI_CONNECTOR_OTHER, "PCI Express Gen2", false, {0x85, 0xFF, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"standard", 2, PCI_CONNECTOR_OTHER, "PCI Express", false, {0x85, 0xFF, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"standard", 3, PCI_CONNECTOR_OTHER, "PCI Express Gen2", false, {0x85, 0xFF, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"partitionable", 0, PCI_CONNECTOR_OTHER, "PCI Express Gen3", true, {0x83, 0xFF, 1, 3, 1, 1, 0, 1}},
        {"partitionable", 1, PCI_CONNECTOR_OTHER, "PCI Express Gen3", false, {0x84, 0xFF, 2, 5, 1, 1, 0, 1}},
        {"partitionable", 2, PCI_CONNECTOR_OTHER, "PCI Express Gen2", false, {0x84, 0xFF, 3, 7, 1, 2, 0, 1}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " " + std::to_string(c.index));
        VRK::sys::setRoot(server(c.server));
        std::unique_ptr<PCISlotMRA> mra(pciSlotMRAFactory(logger));
        const auto list = slots(*mra);
        // The partitionable server's proprietary slot is left out.
        ASSERT_EQ(std::string(c.server) == "standard" ? 4u : 3u, list.size());
        PCISlotMRADataObject* s = list[c.index];
        PCIConnectorTypeEnum type{};
        std::string pinout;
        bool hot = !c.hotPlug, powered = false;
        physloc_t l{};
        EXPECT_EQ(0, s->getConnectorType(type));
        EXPECT_EQ(0, s->getConnectorPinout(pinout));
        EXPECT_EQ(0, s->getSupportsHotPlug(hot));
        EXPECT_EQ(0, s->getPoweredOn(powered));
        EXPECT_EQ(0, s->getPhysLoc(l));
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(c.pinout, pinout);
        EXPECT_EQ(c.hotPlug, hot);
        EXPECT_TRUE(powered);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(c.location[i], l.byte[i]) << "byte " << i;
    }
}

TEST_F(Adapters, SlotSettersStore) {
    PCISlotMRADataObject s;
    EXPECT_EQ(0, s.setConnectorPinout("PCI-X"));
    EXPECT_EQ(0, s.setConnectorType(PCI_CONNECTOR_PCIX));
    EXPECT_EQ(0, s.setSupportsHotPlug(true));
    EXPECT_EQ(0, s.setPoweredOn(false));
    std::string pinout;
    PCIConnectorTypeEnum type{};
    bool hot = false, powered = true;
    s.getConnectorPinout(pinout);
    s.getConnectorType(type);
    s.getSupportsHotPlug(hot);
    s.getPoweredOn(powered);
    EXPECT_EQ("PCI-X", pinout);
    EXPECT_EQ(PCI_CONNECTOR_PCIX, type);
    EXPECT_TRUE(hot);
    EXPECT_FALSE(powered);
}

TEST(PCIMRACodes, ConnectorsBySlotType) {
    struct Case {
        int slotType;
        const char* designation;
        PCIConnectorTypeEnum type;
        const char* pinout;
    } cases[] = {
        {0x06, "PCI 1", PCI_CONNECTOR_PCI, "PCI"},
        {0x0E, "PCI 2", PCI_CONNECTOR_PCI_66MHZ, "PCI-66MHz"},
        {0x12, "PCI-X 3", PCI_CONNECTOR_PCIX, "PCI-X"},
        {0xA8, "x4", PCI_CONNECTOR_OTHER, "PCI Express"},
        {0xB0, "Mezzanine Slot 1", PCI_CONNECTOR_OTHER, "PCI Express Gen2 Mezzanine"},
        {0xB1, "Mezzanine Slot 2", PCI_CONNECTOR_OTHER, "PCI Express Gen3 Mezzanine"},
        {0x12, "Mezzanine PCI-X", PCI_CONNECTOR_PCIX, "PCI-X"},
        {0x09, "proprietary", PCI_CONNECTOR_OTHER, "Unavailable"},
        {0xC3, "newer kind", PCI_CONNECTOR_OTHER, "Unavailable"},
    };
    for (const Case& c : cases) {
        PCIConnectorTypeEnum type{};
        std::string pinout;
        VRK::pci::connectorOf(c.slotType, c.designation, type, pinout);
        EXPECT_EQ(c.type, type) << c.designation;
        EXPECT_EQ(c.pinout, pinout) << c.designation;
    }
}

TEST(PCIMRACodes, CapabilityTexts) {
    const char* texts[] = {"Unknown",
                           "Other",
                           "Supports 66MHz",
                           "Supports User Definable Features",
                           "Supports Fast Back-to-Back Transactions",
                           "PCI-X Capable",
                           "PCI Power Management Supported",
                           "Message Signaled Interrupts Supported",
                           "Parity Error Recovery Capable",
                           "AGP Supported",
                           "Vital Product Data Supported",
                           "Provides Slot Identification",
                           "Hot Swap Supported",
                           "Supports PCI Express",
                           "Supports PCI Express Gen2",
                           "Supports PCI Express Gen3",
                           "Unknown"};
    for (int code = 0; code <= 16; ++code)
        EXPECT_EQ(texts[code],
                  PCIDeviceMRADataObject::CapabilityToString(static_cast<PCICtrlCapabilityEnum>(code)))
            << code;
    EXPECT_EQ("Unknown", PCIDeviceMRADataObject::CapabilityToString(static_cast<PCICtrlCapabilityEnum>(-3)));
}

TEST(PCIMRACodes, PartitionableDesignationThatDoesNotParseKeepsTheStandardLocation) {
    VRK::pci::PCISlot s;
    s.slotId = 9;
    s.designation = "Slot 9";
    EXPECT_FALSE(VRK::pci::parsePartitionableDesignation(s.designation, s));
    const physloc_t l = VRK::pci::slotLocation(s, true);
    EXPECT_EQ(0x85, l.byte[0]);
    EXPECT_EQ(9, l.byte[2]);
    EXPECT_EQ(0xFF, l.byte[7]);
}

}  // namespace

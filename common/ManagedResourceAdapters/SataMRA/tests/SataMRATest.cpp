// The SATA and IDE controller list over scratch PCI inventories and the
// reference servers, compared with lspci on the fixture trees.
#include <gtest/gtest.h>

#include <sstream>

#include "LogCapture.h"
#include "PciFunctions.h"
#include "RunProgram.h"
#include "SystemPaths.h"
#include "TempServer.h"
#include "sataMRA.h"

namespace {

using vrktest::PciFunction;

std::string server(const char* name) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name; }

PciFunction storage(int device, int subClass, int progIf, int deviceId) {
    PciFunction f;
    f.bus = 0;
    f.device = device;
    f.classCode = 0x01;
    f.subClass = subClass;
    f.progIf = progIf;
    f.deviceId = deviceId;
    return f;
}

class SataList : public ::testing::Test {
protected:
    LogCapture capture;
    Logger logger{std::string("Test")};
};

TEST_F(SataList, SubclassesGiveTypesInInventoryOrder) {
    vrksim::TempServer s;
    PciFunction network = storage(2, 0x00, 0, 0x1521);
    network.classCode = 0x02;  // an Ethernet function of subclass 00h is no storage
    vrktest::writePciFunctions(s, {storage(1, 0x06, 0x01, 0x0A01), network, storage(3, 0x04, 0, 0x0A04),
                                   storage(4, 0x01, 0x85, 0x0A02), storage(5, 0x06, 0x00, 0x0A03)});
    sataMRA list(logger);
    EXPECT_EQ(0, list.Create_sata_list());
    int count = -1;
    EXPECT_EQ(0, list.getSATAControllerIndex(count));
    ASSERT_EQ(3, count);
    struct Case {
        int deviceId, type;
    } cases[] = {
        {0x0A01, SATA_CNTRL_TYPE_SATA}, {0x0A02, SATA_CNTRL_TYPE_IDE}, {0x0A03, SATA_CNTRL_TYPE_SATA}};
    for (int i = 0; i < 3; ++i) {
        int id = 0, type = 0;
        EXPECT_EQ(0, list.getSATADeviceID(i, id));
        EXPECT_EQ(0, list.getSATAControllerType(i, type));
        EXPECT_EQ(cases[i].deviceId, id) << i;
        EXPECT_EQ(cases[i].type, type) << i;
    }
    // A second call lists the same controllers, not copies beside them.
    EXPECT_EQ(0, list.Create_sata_list());
    EXPECT_EQ(0, list.getSATAControllerIndex(count));
    EXPECT_EQ(3, count);
    int id = 0;
    EXPECT_EQ(-1, list.getSATADeviceID(3, id)) << "the list holds exactly the count";
    EXPECT_TRUE(capture.contains("Create_sata_list()", "Test:sataMRA"));
}

TEST_F(SataList, EmptyInventoryAndPositionsOutsideTheList) {
    vrksim::TempServer s;
    sataMRA list(logger);
    EXPECT_EQ(3, list.Create_sata_list());
    int count = -1;
    list.getSATAControllerIndex(count);
    EXPECT_EQ(0, count);
    int value = 77;
    std::string model = "unchanged";
    EXPECT_EQ(-1, list.getSATADeviceID(0, value));
    EXPECT_EQ(-1, list.getSATAControllerType(-1, value));
    EXPECT_EQ(-1, list.getSATAControllerModel(5, model));
    EXPECT_EQ(77, value);
    EXPECT_EQ("unchanged", model);
}

TEST_F(SataList, ModelReplacesTheWholeString) {
    VRK::sys::setRoot(server("standard"));
    sataMRA list(logger);
    ASSERT_EQ(0, list.Create_sata_list());
    std::string model(300, 'x');
    EXPECT_EQ(0, list.getSATAControllerModel(0, model));
    EXPECT_EQ("SATA Controller [AHCI mode]", model);
    VRK::sys::setRoot("");
}

// The addresses lspci lists for one class on a fixture tree.
std::vector<std::string> lspciAddresses(const std::string& root, const char* cls) {
    auto r = vrktest::runProgram(
        {"lspci", "-A", "linux-proc", "-O", "proc.path=" + root + "/proc/bus/pci", "-d", cls});
    std::vector<std::string> out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) out.push_back(line.substr(0, line.find(' ')));
    return out;
}

TEST_F(SataList, AgreesWithLspciOnTheReferenceServers) {
    if (!vrktest::haveProgram("lspci")) GTEST_SKIP() << "lspci is not installed";
    for (const char* name : {"standard", "partitionable"}) {
        SCOPED_TRACE(name);
        const std::string root = server(name);
        VRK::sys::setRoot(root);
        std::vector<SATA_CNTRL> found;
        GetPCICntrlInfo(found);
        VRK::sys::setRoot("");
        std::vector<std::string> sata, ide;
        for (const SATA_CNTRL& c : found) {
            char address[16];
            std::snprintf(address, sizeof address, "%02x:%02x.%x", c.bus, c.device, c.function);
            (c.controllerType == SATA_CNTRL_TYPE_SATA ? sata : ide).push_back(address);
        }
        EXPECT_EQ(lspciAddresses(root, "::0106"), sata);
        EXPECT_EQ(lspciAddresses(root, "::0101"), ide);
        EXPECT_EQ(std::string(name) == "standard" ? 2u : 0u, found.size());
    }
}

}  // namespace

// The PCI inventory of the reference servers, its look-ups, and what it does
// with missing or damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "PCIMRI.h"
#include "SystemPaths.h"

namespace {

// VRK_SOURCE_DIR has to be defined by the build as a string; the result is a simulated server's
// root directory.
std::string server(const char* name) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name; }

// Shared setup for the inventory tests. Each test sets a root directory before it builds a PCIMRI,
// because the constructor does all the file reading.
class Inventory : public ::testing::Test {
protected:
    // The root is state outside the fixture, so it is set again here; otherwise one test's
    // directory would carry over into the next.
    void TearDown() override { VRK::sys::setRoot(""); }
    // Declared before the logger, so it is constructed first and destroyed last.
    LogCapture capture;
    Logger logger{std::string("Test")};
};

TEST_F(Inventory, StandardServerFunctionsInListOrder) {
    VRK::sys::setRoot(server("standard"));
    PCIMRI pci(logger);
    // 24 listed functions, plus the second port of the multi-port card.
    ASSERT_EQ(25u, pci.pciDevices.size()) << capture.dump();
    struct Case {
        // Position in pciDevices, not in the list file. The NIC port at index 18 moves every later
        // function up by one, so the last of the 24 listed functions is at index 24.
        std::size_t index;
        const char* address;
        const char* devName;
        int vendor, device, cls, sub, rev, slot, slotType, embedded;
        const char* vendorName;
        const char* productName;
        bool fromNicList;
    } cases[] = {
        {0, "0000:00:00.0", "UNKNOWN", 0x8086, 0x2f00, 0x06, 0x00, 0x02, 0, 0, 1, "Tessaly Semiconductor",
         "Host Bridge", false},
        {8, "0000:00:1c.7", "UNKNOWN", 0x8086, 0x8d1e, 0x06, 0x04, 0xd5, 0, 0, 1, "Tessaly Semiconductor",
         "PCI Express Root Port 8", false},
        {9, "0000:00:1f.2", "vmhba0", 0x8086, 0x8d02, 0x01, 0x06, 0x05, 0, 0, 1, "Tessaly Semiconductor",
         "SATA Controller [AHCI mode]", false},
        {14, "0000:02:00.0", "vmnic0", 0x8086, 0x1521, 0x02, 0x00, 0x01, 0, 0, 1, "Tessaly Semiconductor",
         "Gigabit Network Connection", false},
        {17, "0000:04:00.0", "vmnic4", 0x15B3, 0x1007, 0x02, 0x00, 0x00, 1, 0xB6, 0, "Halden Fabrics",
         "40GbE Dual Port Adapter", false},
        {18, "0000:04:00.0", "vmnic5", 0x15B3, 0x1007, 0x02, 0x00, 0x00, 1, 0xB6, 0, "Halden Fabrics",
         "40GbE Dual Port Adapter", true},
        {19, "0000:05:00.0", "vmhba2", 0x10DF, 0xe200, 0x0c, 0x04, 0x10, 2, 0xAB, 0, "Corvane Storage",
         "16Gb Fibre Channel Host Adapter", false},
        {20, "0000:05:00.1", "vmhba3", 0x10DF, 0xe200, 0x0c, 0x04, 0x10, 2, 0xAB, 0, "Corvane Storage",
         "16Gb Fibre Channel Host Adapter", false},
        {22, "0000:06:00.1", "vmnic3", 0x19A2, 0x0710, 0x02, 0x00, 0x10, 3, 0xA5, 0, "Corvane Networks",
         "10Gb Converged Network Adapter", false},
        {23, "0000:07:00.0", "vmhba4", 0x1EF7, 0x0072, 0x01, 0x07, 0x03, 0, 0, 1, "QZX",
         "SAS Host Bus Adapter", false},
        {24, "0000:08:00.0", "vmhba5", 0x1EF7, 0x0041, 0x01, 0x00, 0x01, 4, 0xAB, 0, "QZX",
         "SCSI Storage Controller", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const PCIDevice& d = pci.pciDevices.at(c.index);
        // One side is a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(c.address, d.busdevfuncStr);
        EXPECT_EQ(c.devName, d.devName);
        EXPECT_EQ(c.vendor, d.vendorID);
        EXPECT_EQ(c.device, d.deviceID);
        EXPECT_EQ(c.cls, d.classCode);
        EXPECT_EQ(c.sub, d.subClassCode);
        EXPECT_EQ(c.rev, d.revisionID);
        // Formats the expected id as the constructor does, so 0x02 must appear as "02" with its
        // leading zero.
        char rev[8];
        std::snprintf(rev, sizeof rev, "%02x", c.rev);
        EXPECT_EQ(rev, d.revision);
        EXPECT_EQ(c.slot, d.slotNumber);
        EXPECT_EQ(c.slotType, d.slotType);
        EXPECT_EQ(c.embedded, d.embeddedID);
        EXPECT_EQ(c.vendorName, d.vendorName);
        EXPECT_EQ(c.productName, d.productName);
        EXPECT_EQ(c.fromNicList, d.fromNicList);
    }
    // Eight functions of one device.
    int onDevice1c = 0;
    // Each comparison adds 0 or 1, which makes the sum a count of the matching functions.
    for (const auto& d : pci.pciDevices) onDevice1c += (d.busNum == 0 && d.deviceNum == 0x1c);
    EXPECT_EQ(8, onDevice1c);
    EXPECT_EQ(0x1EF7, pci.pciDevices[17].subsystemVendorID);
    EXPECT_EQ(0x22F3, pci.pciDevices[17].subsystemID);
    EXPECT_FALSE(pci.isPartitionable());
}

// Covers both outcomes of the look-ups: the first of several entries at one address, and an absent
// address, which must leave the caller's variables alone.
TEST_F(Inventory, LookUpsTakeTheFirstMatch) {
    VRK::sys::setRoot(server("standard"));
    PCIMRI pci(logger);
    std::string vendor = "x", product = "y", revision = "z";
    EXPECT_EQ(0, pci.getPCIDeviceName(4, 0, 0, vendor, product));
    EXPECT_EQ("Halden Fabrics", vendor);
    EXPECT_EQ("40GbE Dual Port Adapter", product);
    EXPECT_EQ(0, pci.getPCIDeviceRevision(5, 0, 1, revision));
    // The revision is hexadecimal text, so "10" stands for the id 16.
    EXPECT_EQ("10", revision);
    int slot = -5;
    EXPECT_EQ(0, pci.getPCIDeviceSlotNum(6, 0, 0, slot));
    EXPECT_EQ(3, slot);
    // `slot` still holds 3 from the look-up before, so reading 0 afterwards proves that the
    // embedded function's value was written.
    EXPECT_EQ(0, pci.getPCIDeviceSlotNum(3, 0, 0, slot));
    EXPECT_EQ(0, slot);  // embedded
    PCIDevice d;
    // vmnic4 and vmnic5 share the address 04:00.0; the listed function stands first in the vector
    // and must win.
    EXPECT_EQ(0, pci.getPCIDevice(4, 0, 0, d));
    EXPECT_EQ("vmnic4", d.devName);  // not the port from the NIC list
    // The scan starts at the first inventory entry, 00:00.0, so that comparison is logged although
    // the function sought is on bus 4.
    EXPECT_TRUE(capture.contains(
        "bus is 4, dev is 0, fn is 0, pciDevices[i].busNum is 0, pciDevices[i].deviceNum is 0, pciDevices[i].functionNum is 0 \n",
        "Test:PCIMRI"));

    // Absent functions: -1 and the out-parameters untouched.
    vendor = "keep", product = "keep", revision = "keep", slot = 77;
    EXPECT_EQ(-1, pci.getPCIDeviceName(9, 0, 0, vendor, product));
    EXPECT_EQ(-1, pci.getPCIDeviceRevision(9, 0, 0, revision));
    // Bus 4 exists but its device 1 does not, so a match on the bus alone would show up here.
    EXPECT_EQ(-1, pci.getPCIDeviceSlotNum(4, 1, 0, slot));
    int e = 1, b = 2, rc = 3, rp = 4, s = 5;
    EXPECT_EQ(-1, pci.getPCIDeviceSlotInfoforKW(4, 0, 7, e, b, rc, rp, s));
    EXPECT_EQ(-1, pci.getPCIDevice(0x10, 0, 0, d));
    EXPECT_EQ("keep", vendor);
    EXPECT_EQ("keep", product);
    EXPECT_EQ("keep", revision);
    EXPECT_EQ(77, slot);
    // The untouched values add up to 1 + 2 + 3 + 4 + 5 = 15, and 15 - 14 leaves 1.
    EXPECT_EQ(1, e + b + rc + rp + s - 14);
}

// Checks the coordinates taken from the slot designations. Both functions of bus 4 expect the same
// five numbers, because slots are matched by bus and device only.
TEST_F(Inventory, PartitionableSlotCoordinates) {
    VRK::sys::setRoot(server("partitionable"));
    PCIMRI pci(logger);
    EXPECT_TRUE(pci.isPartitionable());
    ASSERT_EQ(11u, pci.pciDevices.size());  // 10 listed + the second port of bus 05
    struct Case {
        int bus, fn, enclosure, blade, rootComplex, rootPort, slot;
    } cases[] = {
        {4, 0, 1, 1, 1, 3, 1}, {4, 1, 1, 1, 1, 3, 1},     {5, 0, 1, 1, 1, 5, 2},
        {7, 0, 1, 2, 1, 7, 3}, {2, 0, -1, -1, -1, -1, 0},  // embedded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus);
        // Starting from 0 shows that the -1 coordinates of the embedded function on bus 2 are
        // really written by the call.
        int e = 0, b = 0, rc = 0, rp = 0, s = 0;
        ASSERT_EQ(0, pci.getPCIDeviceSlotInfoforKW(c.bus, 0, c.fn, e, b, rc, rp, s));
        EXPECT_EQ(c.enclosure, e);
        EXPECT_EQ(c.blade, b);
        EXPECT_EQ(c.rootComplex, rc);
        EXPECT_EQ(c.rootPort, rp);
        EXPECT_EQ(c.slot, s);
    }
    // An ASSERT, so that the test stops before indexing slot 3 of a shorter table.
    ASSERT_EQ(4u, pci.slots().size());
    EXPECT_EQ(9, pci.slots()[3].slotType);
}

// A server directory of its own, for damaged or missing files.
class ScratchServer {
public:
    ScratchServer() {
        // mkdtemp replaces the X characters in place, so the template must be a writable array and
        // not a string literal.
        char tmpl[] = "/tmp/pcimri-XXXXXX";
        root = ::mkdtemp(tmpl);
    }
    ~ScratchServer() {
        // Files go first, then directories from the newest to the oldest: rmdir refuses a
        // directory that is not empty, and parents are always recorded before their children.
        for (auto it = files.rbegin(); it != files.rend(); ++it) std::remove(it->c_str());
        for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) ::rmdir(it->c_str());
        ::rmdir(root.c_str());
    }
    // `rel` is relative to the scratch root and uses "/" between its parts; missing parent
    // directories are created on the way.
    void write(const std::string& rel, const std::string& content) {
        std::string path = root;
        std::size_t start = 0;
        // Each slash ends one parent path: "proc/bus/pci/01/00.0" creates "proc", "proc/bus",
        // "proc/bus/pci" and "proc/bus/pci/01".
        for (std::size_t slash; (slash = rel.find('/', start)) != std::string::npos; start = slash + 1) {
            path = root + "/" + rel.substr(0, slash);
            // mkdir fails for a directory that an earlier write already made, so each one is
            // recorded for removal only once.
            if (::mkdir(path.c_str(), 0755) == 0) dirs.push_back(path);
        }
        files.push_back(root + "/" + rel);
        // The temporary stream is closed at the end of the statement, so the content is on file
        // before a PCIMRI reads it. Binary mode keeps the bytes unchanged.
        std::ofstream(files.back(), std::ios::binary) << content;
    }
    std::string root;
    std::vector<std::string> files, dirs;
};

// The scratch root holds no files at all. Construction must still succeed, log the missing list,
// and leave look-ups that answer -1.
TEST_F(Inventory, MissingListGivesAnEmptyInventory) {
    ScratchServer s;
    VRK::sys::setRoot(s.root);
    PCIMRI pci(logger);
    EXPECT_TRUE(pci.pciDevices.empty());
    EXPECT_TRUE(capture.contains("PCI list unavailable", "Test:PCIMRI"));
    int slot = 0;
    EXPECT_EQ(-1, pci.getPCIDeviceSlotNum(0, 0, 0, slot));
}

TEST_F(Inventory, DamagedEntriesAndShortHeaders) {
    ScratchServer s;
    // Three blocks, of which the middle one has an unreadable address. It must be left out and
    // named in the log, while the blocks on either side remain.
    s.write("opt/qze/qze-vrk/pcilist.txt",
            "0000:01:00.0\n   Address: 0000:01:00.0\n   VMkernel Name: vmnic9\n\n"
            "garbage\n   Address: not-an-address\n\n"
            "0000:02:00.0\n   Address: 0000:02:00.0\n");
    // 20 bytes are fewer than the 64 named in the expected log message, so the file exists but its
    // header is refused.
    std::string shortHeader(20, '\x11');
    // Only bus 01 gets a configuration file. The function on bus 02 has none, which covers the
    // second way a header can fail.
    s.write("proc/bus/pci/01/00.0", shortHeader);
    PCIMRI* pci = nullptr;
    VRK::sys::setRoot(s.root);
    pci = new PCIMRI(logger);
    ASSERT_EQ(2u, pci->pciDevices.size());
    const PCIDevice& a = pci->pciDevices[0];
    EXPECT_EQ("vmnic9", a.devName);
    EXPECT_EQ(-1, a.vendorID);  // header too short to read
    EXPECT_EQ(-1, a.classCode);
    EXPECT_EQ("", a.revision);
    EXPECT_EQ(1, a.embeddedID);  // no SMBIOS slot table here
    EXPECT_EQ("UNKNOWN", pci->pciDevices[1].devName);
    EXPECT_EQ(-1, pci->pciDevices[1].vendorID);  // no configuration file
    EXPECT_TRUE(capture.contains("below 64", "Test:PCIMRI"));
    EXPECT_TRUE(capture.contains("\"garbage\" has no readable Address", "Test:PCIMRI"));
    delete pci;
}

}  // namespace

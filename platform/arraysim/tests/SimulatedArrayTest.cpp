// The simulated array controllers through the device seam, on copies of the
// reference servers: nodes, the pass-through request, each command's
// answer, the state keys, the test steps, faults and the command log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <scsi/sg.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "ArraySim.h"
#include "Devices.h"
#include "Hex.h"
#include "PassThrough.h"
#include "SimState.h"
#include "TempServer.h"
#include "qzsgio.h"

namespace arraysim {
namespace {

using test::send;
using test::zorc10;
using test::zorc16;
using Bytes = std::vector<std::uint8_t>;

// This node belongs to the "standard" server; the two flat nodes below belong to "partitionable",
// so a test must call use() with the matching name before opening one.
const std::string kStandardNode = "/dev/tvxss/c0d0";
const std::string kFlat0 = "/vmfs/devices/char/vmkdriver/tvxss-c0d0";
const std::string kFlat1 = "/vmfs/devices/char/vmkdriver/tvxss-c1d0";

std::string server(const std::string& name) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name; }

// Reads four bytes, low byte first: F7 1E 54 33 gives 0x33541EF7. The top byte is widened before
// the shift because a value of 0x80 or more would not fit a signed int. The caller keeps at + 3
// inside the buffer.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Copies exactly n bytes, padding and null bytes included, so the expected text must have the same
// length.
std::string textAt(const Bytes& b, std::size_t at, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), n);
}

// An open node that closes itself.
class Node {
public:
    // A refused open leaves a negative descriptor here rather than throwing; tests that depend on
    // the open check fd() themselves.
    explicit Node(const std::string& path) : fd_(VRK::sys::openDevice(path, O_RDWR)) {}
    // The close is recorded in the command log and counted, which is why the log tests put their
    // nodes in inner blocks.
    ~Node() {
        if (fd_ >= 0) VRK::sys::closeDevice(fd_);
    }
    int fd() const { return fd_; }

    // A read command; the answer and the request as the driver returned it.
    Bytes read(const std::vector<std::uint8_t>& cdb, std::uint16_t size, test::Sent* sent = nullptr,
               const std::uint8_t* lun = nullptr) {
        // Filled with 0xEE so that a zero found in the answer was written by the simulator and is
        // not left over from the allocation.
        Bytes buffer(size, 0xEE);
        test::Sent s = send(fd_, cdb, size ? Direction::Read : Direction::None, buffer.data(), size, lun);
        // Checks only that the ioctl went through. A command the controller refuses still returns
        // 0 here and shows its result in commandStatus, which the caller gets through sent.
        EXPECT_EQ(s.rc, 0) << std::strerror(errno);
        if (sent) *sent = s;
        return buffer;
    }
    // For tests that need only the command status; the answer bytes are dropped.
    std::uint16_t status(const std::vector<std::uint8_t>& cdb, std::uint16_t size,
                         const std::uint8_t* lun = nullptr) {
        test::Sent s;
        read(cdb, size, &s, lun);
        return s.request.commandStatus;
    }

private:
    int fd_;
};

class SimulatedArray : public ::testing::Test {
protected:
    // Can be called again within a test to switch servers. Clearing the log also resets the open
    // and close counts, so they start from zero for the new server.
    void use(const std::string& name) {
        // Assignment alone would construct the new server first and destroy the old one
        // afterwards, and that destructor would then clear the root the new server had just set.
        server_.reset();  // its destructor clears the root
        server_ = std::make_unique<vrksim::TempServer>(server(name));
        clearCommandLog();
    }
    // Lives in the fixture, so it is still there when the nodes, which are locals of the test
    // body, close themselves.
    std::unique_ptr<vrksim::TempServer> server_;
};

TEST_F(SimulatedArray, BothDescriptionsServeTheirNodes) {
    use("standard");
    std::vector<std::string> names;
    ASSERT_TRUE(VRK::sys::listDirectory("/dev/tvxss", names));
    // The whole listing is compared, so both the order and the dot entries count.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "c0d0", "c0d0p1", "c0d1", "c0d7", "host0"}));
    EXPECT_EQ(VRK::sys::nodeKind(kStandardNode), VRK::sys::NodeKind::Block);
    EXPECT_EQ(VRK::sys::nodeKind("/dev/tvxss/host0/c0d2"), VRK::sys::NodeKind::Block);

    use("partitionable");
    ASSERT_TRUE(VRK::sys::listDirectory("/vmfs/devices/char/vmkdriver", names));
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "qzka0", "qzvka1", "tvxss-c0d0", "tvxss-c1d0"}));
    EXPECT_EQ(VRK::sys::nodeKind("/vmfs/devices/char/vmkdriver/qzka0"), VRK::sys::NodeKind::Regular);
    EXPECT_EQ(VRK::sys::nodeKind(kFlat0), VRK::sys::NodeKind::Character);
    // Only the presence of these names is checked, so further entries in /dev do not matter.
    ASSERT_TRUE(VRK::sys::listDirectory("/dev", names));
    for (const char* n : {"sg0", "tvxss", "tvxss-c0d0", "tvxss-c1d0", "tvxss-lun34"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;

    // Every controller of both servers answers identify controller with its board id.
    for (const char* name : {"standard", "partitionable"}) {
        use(name);
        const json controllers = description()["controllers"];  // the description itself is a temporary
        for (const json& c : controllers) {
            Node node(c["node"].get<std::string>());
            ASSERT_GE(node.fd(), 0) << c["node"];
            test::Sent s;
            Bytes id = node.read(zorc10(0x11, 0, 516), 516, &s);
            EXPECT_EQ(s.request.commandStatus, 0);
            // The description holds the board id as hexadecimal text, hence base 16; the answer
            // holds it as four bytes from offset 26, low byte first.
            EXPECT_EQ(le32(id, 26), std::stoul(c["boardId"].get<std::string>(), nullptr, 16)) << c["node"];
            EXPECT_EQ(textAt(id, 5, 4), c["firmware"].get<std::string>());
        }
    }
}

TEST_F(SimulatedArray, PassThroughKeepsToTheRequestAndFillsTheStatus) {
    use("standard");
    Node node(kStandardNode);
    // Exactly the requested size, on the heap: AddressSanitizer sees any write beyond.
    for (std::uint16_t size : {516, 100, 0}) {
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size ? size : 1]);
        test::Sent s = send(node.fd(), zorc10(0x11, 0, size), size ? Direction::Read : Direction::None,
                            size ? exact.get() : nullptr, size);
        EXPECT_EQ(s.rc, 0);
        EXPECT_EQ(s.request.commandStatus, 0) << size;
        EXPECT_EQ(s.request.residual, 0u);
    }
    Bytes guarded(600, 0xEE);
    send(node.fd(), zorc10(0x11, 0, 100), Direction::Read, guarded.data(), 100);
    EXPECT_EQ(le32(guarded, 26), 0x33541EF7u);
    // Of the 600 bytes the first 100 were asked for, so the other 500 must still hold the fill
    // value.
    EXPECT_EQ(std::count(guarded.begin() + 100, guarded.end(), 0xEE), 500);
    // A write command reads no more than its size either.
    std::unique_ptr<std::uint8_t[]> blink(new std::uint8_t[20]());
    // Drive n has its flag at byte 8 + n, so this marks drive 3. A block of 20 bytes reaches
    // drives 0 to 11.
    blink[8 + 3] = 1;
    EXPECT_EQ(send(node.fd(), zorc16({0, 0, 0, 0, 0, 0x16}), Direction::Write, blink.get(), 20)
                  .request.commandStatus,
              0);
    EXPECT_EQ(description()["controllers"][0]["blink"]["drives"], json::array({3}));

    // An opcode the controller does not know names the offending CDB byte.
    test::Sent s;
    // The opcode of this form sits in CDB byte 6, which is the position reported back along with
    // its value, 0x77. The ioctl itself succeeds.
    node.read(zorc10(0x77, 0, 16), 16, &s);
    EXPECT_EQ(s.request.commandStatus, 1);
    EXPECT_EQ(s.request.offendingNumber, 6);
    EXPECT_EQ(s.request.offendingValue, 0x77u);
    // The size in the CDB must be the buffer's; the direction must be the command's.
    EXPECT_EQ(node.status(zorc10(0x11, 0, 512), 516 - 0), 1);
    Bytes in(516);
    EXPECT_EQ(send(node.fd(), zorc10(0x11, 0, 516), Direction::Write, in.data(), 516).request.commandStatus,
              1);
    // A malformed request fails the ioctl itself.
    EXPECT_EQ(send(node.fd(), zorc10(0x11, 0, 516), Direction::Read, nullptr, 516).rc, -1);
    EXPECT_EQ(errno, EFAULT);
    // Built by hand because send() takes the length from the CDB it is given. The other requests
    // in these tests use 6, 10 or 16 bytes.
    WideRequest bad{};
    bad.request.cdbLength = 12;
    bad.request.type = 0x20;
    EXPECT_EQ(VRK::sys::ioctlDevice(node.fd(), kPassThroughRequest, &bad), -1);
    EXPECT_EQ(errno, EINVAL);
    // The same malformed block gives ENOTTY instead of EINVAL, so the request number is judged
    // before the contents.
    EXPECT_EQ(VRK::sys::ioctlDevice(node.fd(), 0x1234, &bad), -1);
    EXPECT_EQ(errno, ENOTTY);
}

TEST_F(SimulatedArray, DrivesAreAddressedAsTheControllerNumbersThem) {
    use("standard");
    Node node(kStandardNode);
    // Bytes 7 and 8 hold the size, high byte first: 0x0800 is 2048.
    Bytes d = node.read({0x26, 0, 4, 0, 0, 0, 0x15, 0x08, 0x00, 0}, 2048);  // drive 4, low byte in byte 2
    EXPECT_EQ(textAt(d, 52, 13), "KQ7S0B2000005");
    const std::uint8_t lun[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    d = node.read({0x26, 0, 0, 0, 0, 4, 0x15, 0x08, 0x00, 0}, 2048, nullptr, lun);  // byte 5 with a LUN
    EXPECT_EQ(textAt(d, 52, 13), "KQ7S0B2000005");
    // Status 2 tells a missing target from a command the controller does not accept, which gives
    // 1.
    EXPECT_EQ(node.status({0x26, 0, 0x63, 0, 0, 0, 0x15, 0x08, 0x00, 0}, 2048), 2);  // no drive 99
    // A shorter request returns the start of the same answer, so the serial number stays at offset
    // 52.
    Bytes small = node.read({0x26, 0, 4, 0, 0, 0, 0x15, 0x02, 0x00, 0}, 512);
    EXPECT_EQ(textAt(small, 52, 13), "KQ7S0B2000005");

    use("partitionable");
    Node sata(kFlat1);  // not SAS: drive d is sent as d | 0x80
    d = sata.read({0x26, 0, 0x81, 0, 0, 0, 0x15, 0x08, 0x00, 0}, 2048);
    EXPECT_EQ(textAt(d, 52, 13), "KQ9A0E1000011");
    // Drive 1 without the 0x80 bit counts as a missing drive on this controller.
    EXPECT_EQ(sata.status({0x26, 0, 0x01, 0, 0, 0, 0x15, 0x08, 0x00, 0}, 2048), 2);
    // Statistics take the plain number.
    d = sata.read(zorc16({0, 1, 0, 0x02, 0, 0xA0, 0, 0, 0}), 256);
    EXPECT_EQ(le32(d, 68), 1090060u);
}

TEST_F(SimulatedArray, LogicalDrivesEnclosuresAndRegrowth) {
    use("standard");
    Node node(kStandardNode);
    test::Sent s;
    // For a missing logical drive the answer is still filled in: its first byte repeats the 2 and
    // the length at offset 1020 is zero.
    Bytes status = node.read(zorc10(0x12, 9, 1536), 1536, &s);  // no logical drive 9
    EXPECT_EQ(s.request.commandStatus, 2);
    EXPECT_EQ(status[0], 2);
    EXPECT_EQ(le32(status, 1020), 0u);
    EXPECT_EQ(node.status(zorc10(0x50, 9, 541), 541), 2);
    status = node.read(zorc10(0x12, 0, 1536), 1536, &s);
    EXPECT_EQ(s.request.commandStatus, 0);
    // The length at offset 1020 is the full size of the answer. Equal to the size requested, it
    // means nothing was cut off.
    EXPECT_EQ(le32(status, 1020), 1536u);
    Bytes config = node.read(zorc10(0x50, 0, 541), 541);
    EXPECT_EQ(config[98], 0x07);   // data drives 0-2
    EXPECT_EQ(config[114], 0x08);  // spare 3
    Bytes identify = node.read(zorc10(0x10, 2, 512), 512);
    EXPECT_EQ(textAt(identify, 30, 4), "Data");

    // The box index goes in CDB byte 5, ahead of the opcode in byte 6.
    Bytes box = node.read(zorc16({0, 0, 0, 0, 1, 0x65}), 512, &s);
    EXPECT_EQ(box[266], 12);
    EXPECT_EQ(textAt(box, 214, 2), "1E");
    // An absent enclosure is not an error, unlike an absent logical drive: the command succeeds
    // and byte 266 is 0 instead of 12.
    box = node.read(zorc16({0, 0, 0, 0, 5, 0x65}), 512, &s);
    EXPECT_EQ(s.request.commandStatus, 0);
    EXPECT_EQ(box[266], 0);  // no enclosure at box index 5
    // Bytes 7 and 8 give the size, 0x2200 being 8704.
    Bytes erase = node.read(zorc16({0, 0, 0, 0, 0, 0xE5, 0x22, 0x00}), 8704, &s);
    EXPECT_EQ(s.request.commandStatus, 0);
    EXPECT_EQ(le32(erase, 0), 16u);

    use("partitionable");
    Node flat(kFlat0);
    // Status 3 means the buffer was too small. The needed size lies at offset 1020, inside the
    // part that was returned, so a caller can ask again with 2816 bytes and get status 0.
    status = flat.read(zorc10(0x12, 0, 1536), 1536, &s);  // extended status data: 2816 bytes
    EXPECT_EQ(s.request.commandStatus, 3);
    EXPECT_EQ(le32(status, 1020), 2816u);
    flat.read(zorc10(0x12, 0, 2816), 2816, &s);
    EXPECT_EQ(s.request.commandStatus, 0);
    // The same regrowth with another command, whose total is at offset 516: 0x120C is 4620 bytes,
    // too few, and 0x1770 is the 6000 it reports.
    Bytes mirror = flat.read(zorc16({0, 0, 0, 0, 0, 0x5D, 0x12, 0x0C}), 4620, &s);
    EXPECT_EQ(s.request.commandStatus, 3);
    EXPECT_EQ(le32(mirror, 516), 6000u);
    mirror = flat.read(zorc16({0, 0, 0, 0, 0, 0x5D, 0x17, 0x70}), 6000, &s);
    EXPECT_EQ(s.request.commandStatus, 0);
    // Each drive takes two bytes, so drive 5 starts at byte 10.
    EXPECT_EQ(mirror[2 * 5], 1);                                                 // drive 5 in parity group 1
    EXPECT_EQ(flat.status(zorc16({0, 0, 0, 0, 0, 0xE5, 0x22, 0x00}), 8704), 1);  // no erase support
}

TEST_F(SimulatedArray, EventsBlinkAndBackgroundActivity) {
    use("standard");
    Node node(kStandardNode);
    // This form carries its size in bytes 10 and 11, 0x0200 being 512.
    const auto notify = zorc16({0xD0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0x02, 0x00}, 0xC0);
    Bytes e = node.read(notify, 512);
    EXPECT_EQ(Bytes(e.begin(), e.begin() + 16), Bytes(16, 0));  // an empty queue
    queueEvent(0,
               {{"class", 5}, {"logicalDrive", 1}, {"previousState", 0}, {"newState", 3}, {"text", "first"}});
    queueEvent(0, {{"class", 6}, {"text", "second"}});
    // Each read takes the oldest event off the queue, so "first" comes before "second" and the
    // third read finds nothing.
    e = node.read(notify, 512);
    EXPECT_EQ(e[4], 5);
    EXPECT_EQ(e[10], 1);
    EXPECT_EQ(e[13], 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(e.data() + 74), "first");
    e = node.read(notify, 512);
    EXPECT_EQ(e[4], 6);
    e = node.read(notify, 512);
    // Class, subclass and detail must all be zero for an empty queue. Class 0 alone is not enough,
    // since a temperature change queues class 0 with subclass 1.
    EXPECT_EQ(e[4] | e[6] | e[8], 0);
    EXPECT_TRUE(description()["controllers"][0]["events"].empty());

    Bytes blink(1024, 0);
    blink[0] = 30;
    // With 1024 bytes the flags reach drive 255, at byte 263. Byte 0 is the duration.
    blink[8 + 2] = blink[8 + 255] = 1;
    send(node.fd(), zorc16({0, 0, 0, 0, 0, 0x16}), Direction::Write, blink.data(), 1024);
    EXPECT_EQ(description()["controllers"][0]["blink"],
              json::parse(R"({"duration": 30, "drives": [2, 255]})"));
    // A block of zeros replaces the earlier request, clearing both the duration and the list of
    // drives.
    Bytes stop(1024, 0);
    send(node.fd(), zorc16({0, 0, 0, 0, 0, 0x16}), Direction::Write, stop.data(), 1024);
    EXPECT_EQ(description()["controllers"][0]["blink"], json::parse(R"({"duration": 0, "drives": []})"));

    // CDB byte 5 is 1 here; the description shows the effect, as these commands return nothing the
    // test looks at.
    node.read(zorc16({0, 0, 0, 0, 1, 0x98}), 512);
    EXPECT_EQ(description()["controllers"][0]["backgroundActivity"], "paused");
    node.read(zorc16({0, 0, 0, 0, 0, 0x99}), 512);
    EXPECT_EQ(description()["controllers"][0]["backgroundActivity"], "running");
    // The drive number travels as the data of the write, not in the CDB, whose size bytes 0x0004
    // match the four bytes sent.
    std::uint32_t drive = 2;
    EXPECT_EQ(send(node.fd(), zorc16({0, 0, 0, 0, 0, 0xF1, 0x00, 0x04}, 0x27), Direction::Write, &drive, 4)
                  .request.commandStatus,
              0);
    EXPECT_EQ(description()["controllers"][0]["physicalDrives"][2]["inService"], false);
}

TEST_F(SimulatedArray, InquiriesIoctlsAndGenericScsiNodes) {
    use("standard");
    Node node(kStandardNode);
    Bytes inq = node.read({0x12, 0, 0, 0, 64, 0}, 64);
    // The low five bits are the device type, and 0x0C is a storage array controller.
    EXPECT_EQ(inq[0] & 0x1F, 0x0C);
    EXPECT_EQ(textAt(inq, 8, 24), "QZ      KA214i MK9      ");
    // The device identification page of logical drive 0 (unit 16) at its LUN.
    const std::uint8_t lun[8] = {16, 0, 0, 0x40, 0, 0, 0, 0};
    Bytes vpd = node.read({0x12, 1, 0x83, 0, 64, 0}, 64, nullptr, lun);
    // The page header and the designator header take four bytes each, so the 16-byte identifier
    // starts at offset 8.
    EXPECT_EQ(vrksim::toHex(vpd.data() + 8, 16), "60a5e170000c0d0000000000000000a0");
    inq = node.read({0x12, 0, 0, 0, 40, 0}, 40, nullptr, lun);
    EXPECT_EQ(inq[0], 0);  // a disk
    test::Sent s;
    const std::uint8_t noUnit[8] = {99, 0, 0, 0x40, 0, 0, 0, 0};
    node.read({0x12, 1, 0x83, 0, 64, 0}, 64, &s, noUnit);
    // SCSI status 2 is CHECK CONDITION, the answer for a unit that does not exist.
    EXPECT_EQ(s.request.scsiStatus, 2);

    PciInfoBlock pci{};
    ASSERT_EQ(VRK::sys::ioctlDevice(node.fd(), kPciInfoRequest, &pci), 0);
    EXPECT_EQ(pci.bus, 3);
    EXPECT_EQ(pci.deviceFunction, 0);
    EXPECT_EQ(pci.boardId, 0x33541EF7u);
    LogicalUnitBlock unit{};
    // The controller's node is also that of logical drive 0, so it reports unit 16.
    ASSERT_EQ(VRK::sys::ioctlDevice(node.fd(), kLogicalUnitRequest, &unit), 0);
    EXPECT_EQ(unit.unitId, 16u);
    Node volume("/dev/tvxss/host0/c0d2");
    ASSERT_EQ(VRK::sys::ioctlDevice(volume.fd(), kLogicalUnitRequest, &unit), 0);
    EXPECT_EQ(unit.unitId, 18u);
    EXPECT_EQ(volume.status(zorc10(0x11, 0, 516), 516), 1);  // a volume's node takes no controller commands
    Node partition("/dev/tvxss/c0d0p1");
    EXPECT_EQ(VRK::sys::ioctlDevice(partition.fd(), kLogicalUnitRequest, &unit), -1);

    use("partitionable");
    Node sg("/dev/sg0");
    unsigned char std40[40];
    ASSERT_EQ(qzsgio_do_inquiry(sg.fd(), 0, std40, 40), 0);
    EXPECT_EQ(std40[0], 0x0C);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(std40) + 8, 24), "OTHRVENDKA214i MK9      ");
    // A default fault makes the call fail, so the inquiry that worked just above now returns
    // nonzero.
    vrksim::setFault("array.sgio[/dev/sg0]", {});
    EXPECT_NE(qzsgio_do_inquiry(sg.fd(), 0, std40, 40), 0);
}

TEST_F(SimulatedArray, StateKeysChangeTheNextAnswer) {
    use("standard");
    // Each row sets one state key, given as JSON text (hence the inner quotes around strings),
    // sends one command and names the bytes expected at an offset. Endurance 10001 is 0x2711, so
    // bytes 1860 and 1861 read 11 27.
    const struct {
        const char* key;
        const char* value;
        std::vector<std::uint8_t> cdb;
        std::uint16_t size;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"controllers.0.physicalDrives.2.inService",
         "false",
         {0x26, 0, 2, 0, 0, 0, 0x15, 8, 0, 0},
         2048,
         103,
         {0x00}},
        {"controllers.0.physicalDrives.2.predictiveFailure",
         "true",
         {0x26, 0, 2, 0, 0, 0, 0x15, 8, 0, 0},
         2048,
         104,
         {0x27}},
        {"controllers.0.physicalDrives.6.ssd.endurance",
         "10001",
         {0x26, 0, 6, 0, 0, 0, 0x15, 8, 0, 0},
         2048,
         1860,
         {0x11, 0x27}},
        {"controllers.0.logicalDrives.0.status", "3", zorc10(0x12, 0, 1536), 1536, 0, {0x03}},
        {"controllers.0.logicalDrives.0.rebuild",
         R"({"drive": 3, "blocksLeft": 100})",
         zorc10(0x12, 0, 1536),
         1536,
         987,
         {0x03}},
        {"controllers.0.logicalDrives.0.rebuild",
         R"({"drive": 3, "blocksLeft": 100})",
         zorc10(0x12, 0, 1536),
         1536,
         421,
         {100, 0, 0, 0}},
        {"controllers.0.cache.status", "\"temporarilyDisabled\"", zorc10(0xC1, 0, 541), 541, 32, {0x02}},
        {"controllers.0.cache.battery", "\"failed\"", zorc10(0xC1, 0, 541), 541, 208, {0x01, 0x00}},
        {"controllers.0.cache.battery", "\"charging\"", zorc10(0xC1, 0, 541), 541, 42, {0x00, 0x00}},
        {"controllers.0.cache.battery", "\"absent\"", zorc10(0xC1, 0, 541), 541, 40, {0x00, 0x00}},
        {"controllers.0.enclosures.1.fans", "\"failed\"", zorc16({0, 0, 0, 0, 1, 0x65}), 512, 107, {0x01}},
        {"controllers.0.enclosures.1.power", "\"degraded\"", zorc16({0, 0, 0, 0, 1, 0x65}), 512, 107, {0x08}},
        {"controllers.0.enclosures.1.temperature",
         "\"critical\"",
         zorc16({0, 0, 0, 0, 1, 0x65}),
         512,
         108,
         {0x02}},
        {"controllers.0.events",
         R"([{"class": 1, "detail": 7}])",
         zorc16({0xD0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0x02, 0x00}, 0xC0),
         512,
         4,
         {1, 0, 0, 0, 7, 0}},
    };
    for (const auto& c : cases) {
        const std::string key = std::string("array.") + c.key;
        // The key must already exist, since the result is dereferenced. The copy is taken before
        // the change so that it can be put back.
        const json before = *vrksim::get(key);
        vrksim::set(key, vrksim::parseValue(c.value));
        Node node(kStandardNode);
        Bytes answer = node.read(c.cdb, c.size);
        EXPECT_EQ(Bytes(answer.begin() + static_cast<std::ptrdiff_t>(c.offset),
                        answer.begin() + static_cast<std::ptrdiff_t>(c.offset + c.bytes.size())),
                  c.bytes)
            << key;
        // Restoring the value keeps the rows independent; otherwise drive 2 would still be out of
        // service in the row after the first.
        vrksim::set(key, before);
    }
}

TEST_F(SimulatedArray, TestStepsChangeTheControllerAndQueueItsEvent) {
    use("standard");
    Node node(kStandardNode);
    // These helpers ask the controller afresh at each call, so they show the state after the
    // latest step.
    auto drive = [&](int n) {
        return node.read({0x26, 0, static_cast<std::uint8_t>(n), 0, 0, 0, 0x15, 8, 0, 0}, 2048);
    };
    auto ldStatus = [&](int ld) { return node.read(zorc10(0x12, ld, 1536), 1536); };
    // Reads the queue from the description rather than with the notify command, so nothing is
    // removed and the newest event stays at the back.
    auto events = [&] { return description()["controllers"][0]["events"]; };

    failDrive(0, 1);
    // Bit 0 of byte 103 is set while the drive is in service.
    EXPECT_EQ(drive(1)[103] & 1, 0);
    EXPECT_NE(drive(1)[102], 0);  // a failure reason
    Bytes st = ldStatus(0);
    EXPECT_EQ(st[0], 3);       // interim recovery
    EXPECT_EQ(st[539], 0x02);  // drive 1 failed
    // One failure queues two events in this order: the drive's own (class 1), then the change of
    // logical drive 0 from status 0 to 3 (class 5).
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0]["class"], 1);
    EXPECT_EQ(events()[1]["class"], 5);
    EXPECT_EQ(events()[1]["previousState"], 0);
    EXPECT_EQ(events()[1]["newState"], 3);

    // The arguments are the controller, the logical drive and the spare that takes over.
    startRebuild(0, 0, 3);
    st = ldStatus(0);
    EXPECT_EQ(st[0], 5);
    EXPECT_EQ(st[987], 3);
    EXPECT_EQ(le32(st, 421), 1171000000u);
    EXPECT_EQ(st[827], 0x08);   // spare 3 active
    // The entries from byte 499 are indexed by the spare's number and hold the number of the drive
    // it stands in for.
    EXPECT_EQ(st[499 + 3], 1);  // in place of drive 1
    EXPECT_EQ(events().back()["subclass"], 3);

    finishRebuild(0, 0);
    st = ldStatus(0);
    EXPECT_EQ(st[0], 0);
    // 0xFF means no drive is rebuilding; zero would name drive 0.
    EXPECT_EQ(st[987], 0xFF);
    // The spare stays active after the rebuild, because drive 1 is still failed and its data now
    // lives on drive 3.
    EXPECT_EQ(st[827], 0x08);
    EXPECT_EQ(events().back()["previousState"], 5);
    EXPECT_EQ(events().back()["newState"], 0);

    setBattery(0, "failed");
    Bytes cache = node.read(zorc10(0xC1, 0, 541), 541);
    EXPECT_EQ(cache[208], 1);
    setBattery(0, "charging");
    cache = node.read(zorc10(0xC1, 0, 541), 541);
    // Charging is not a failure: both the charged byte (42) and the failed byte (208) are clear,
    // while byte 40 still says a battery is present.
    EXPECT_EQ(cache[42] | cache[208], 0);
    EXPECT_EQ(cache[40], 1);
    setBattery(0, "ok");
    cache = node.read(zorc10(0xC1, 0, 541), 541);
    EXPECT_EQ(cache[42], 1);
    EXPECT_EQ(events().back()["class"], 6);

    setFans(0, 1, "degraded");
    setPower(0, 1, "nonRedundant");
    setTemperature(0, 1, "warning");
    Bytes box = node.read(zorc16({0, 0, 0, 0, 1, 0x65}), 512);
    EXPECT_EQ(box[131], 1);
    EXPECT_EQ(box[109], 0x03);
    EXPECT_EQ(box[108], 1);
    // The temperature was set last, so its event is the one at the back.
    EXPECT_EQ(events().back()["class"], 0);
    EXPECT_EQ(events().back()["subclass"], 1);

    // An unknown drive, an unknown controller and an unknown state word are each refused with an
    // exception.
    EXPECT_THROW(failDrive(0, 42), std::invalid_argument);
    EXPECT_THROW(setBattery(3, "ok"), std::invalid_argument);
    EXPECT_THROW(setFans(0, 0, "spinning"), std::invalid_argument);
}

// The command log is kept while calls are recorded, none where nobody reads
// it (cimhost); the opens and closes are counted either way.
TEST_F(SimulatedArray, TheCommandLogIsKeptOnlyWhileCallsAreRecorded) {
    use("standard");
    {
        Node node(kStandardNode);
        node.read(zorc10(0x12, 0, 1536), 1536);
    }
    ASSERT_EQ(commandLog().size(), 3u);  // open, the command, close
    // Also resets the counts, which is why a single open is expected at the end although the test
    // opens the node twice.
    clearCommandLog();
    // Stays in scope through the second open, command and close, so none of the three is recorded.
    vrksim::CallLimitFor none(0);
    {
        Node node(kStandardNode);
        node.read(zorc10(0x12, 0, 1536), 1536);
    }
    EXPECT_TRUE(commandLog().empty());
    EXPECT_EQ(opens(kStandardNode), 1);
    EXPECT_EQ(closes(kStandardNode), 1);
}

TEST_F(SimulatedArray, FaultsAndTheCommandLog) {
    use("standard");
    vrksim::setFault("array.open[" + kStandardNode + "]", {});
    EXPECT_EQ(VRK::sys::openDevice(kStandardNode, O_RDWR), -1);
    EXPECT_EQ(errno, ENOENT);
    // Must come before the node below is opened, or that open would be refused as well.
    vrksim::clearFaults();
    {
        Node node(kStandardNode);
        vrksim::Fault ioctlFault;
        // Fires for one ioctl only, so the second identify command succeeds without the fault
        // being cleared.
        ioctlFault.mode = vrksim::Fault::Mode::Once;
        ioctlFault.err = EIO;
        vrksim::setFault("array.ioctl[" + kStandardNode + "]", ioctlFault);
        Bytes b(516);
        EXPECT_EQ(send(node.fd(), zorc10(0x11, 0, 516), Direction::Read, b.data(), 516).rc, -1);
        EXPECT_EQ(errno, EIO);
        EXPECT_EQ(node.status(zorc10(0x11, 0, 516), 516), 0);

        vrksim::Fault command;
        // With rc 0 the ioctl succeeds and the fault shapes the answer instead: status 3 and a
        // total of 4000 at offset 1020.
        command.rc = 0;
        command.data = {{"status", 3}, {"total", 4000}};
        vrksim::setFault("array.command[0x12]", command);
        test::Sent s;
        Bytes st = node.read(zorc10(0x12, 0, 1536), 1536, &s);
        EXPECT_EQ(s.request.commandStatus, 3);
        EXPECT_EQ(le32(st, 1020), 4000u);
        vrksim::setFault("array.command[0x12]", {});  // rc -1: the ioctl fails
        EXPECT_EQ(send(node.fd(), zorc10(0x12, 0, 1536), Direction::Read, st.data(), 1536).rc, -1);
        vrksim::clearFaults();

        vrksim::Fault inquiry;
        // Here too the ioctl returns 0, as read() expects; the failure shows in the SCSI and
        // command statuses.
        inquiry.rc = 0;
        vrksim::setFault("array.inquiry[" + kStandardNode + "]", inquiry);
        node.read({0x12, 0, 0, 0, 64, 0}, 64, &s);
        EXPECT_EQ(s.request.scsiStatus, 2);
        EXPECT_NE(s.request.commandStatus, 0);
        vrksim::clearFaults();
        // The last command before the node closes, so its record is the second from the end of the
        // log.
        node.read(zorc10(0x12, 3, 1536), 1536);
    }
    const std::vector<CommandRecord> log = commandLog();
    // Guards the size() - 2 index below.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front().command, "open");
    EXPECT_EQ(log.front().descriptor, -1);  // the refused open
    const CommandRecord& last = log[log.size() - 2];
    EXPECT_EQ(last.command, "logicalDriveStatus");
    EXPECT_EQ(last.opcode, 0x12);
    // The index comes from the CDB, where zorc10() puts its low byte in byte 1.
    EXPECT_EQ(last.index, 3);
    EXPECT_EQ(last.node, kStandardNode);
    EXPECT_GE(last.descriptor, 0);
    EXPECT_EQ(last.thread, std::this_thread::get_id());
    EXPECT_EQ(log.back().command, "close");
    // The refused open is in the log but not in the count, so two attempts give one.
    EXPECT_EQ(opens(kStandardNode), 1);
    EXPECT_EQ(closes(kStandardNode), 1);
}

}  // namespace
}  // namespace arraysim

// The simulated adapters of the standard server, request by request: every
// request and answer is written here as bytes at their places (SAS, SCSI,
// SES and CSMI layouts), apart from the data library's structures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <scsi/sg.h>

#include <cstring>
#include <string>
#include <vector>

#include "CsmiSim.h"
#include "Devices.h"
#include "TempServer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sends hand-built CSMI, SMP and SCSI requests to the simulated adapter and checks single bytes of
// the answers. request makes a zeroed buffer with a header the simulator accepts, the tests fill
// in their fields at fixed offsets, and the adapter answers in the same buffer. The
// StandardAdapter fixture gives each of its tests a server and an open control node, and its scsi
// helper wraps a CDB in an SSP request. The header fields go through put32, least significant byte
// first, while SAS addresses and SCSI data are big-endian.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
    // The top byte is cast before the shift; as an int, a value of 0x80 or more would be shifted
    // into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A request of `size` bytes with its header for controller 0.
Bytes request(std::size_t size) {
    Bytes b(size, 0);
    // The header's length leaves out its own 20 bytes, so a 2072-byte buffer announces 2052.
    put32(b, 4, static_cast<std::uint32_t>(size - 20));
    // The time-out must be exactly the value the simulator checks for. Return code and direction
    // must be zero and stay so from the fill above.
    put32(b, 12, 60);
    return b;
}

// Addresses are kept as bytes, most significant first, so they can be copied into requests and
// compared with memcmp without conversion.
const std::uint8_t kDrive1[8] = {0x50, 0x21, 0xEF, 0x70, 0x0A, 0x1B, 0x2C, 0x01};
const std::uint8_t kExpander[8] = {0x50, 0x21, 0xEF, 0x7C, 0x2D, 0x3E, 0x50, 0x00};
const std::uint8_t kEnclosure[8] = {0x50, 0x21, 0xEF, 0x7C, 0x2D, 0x3E, 0x50, 0x3E};

class StandardAdapter : public ::testing::Test {
protected:
    // The server member is constructed before SetUp runs, so the description is in place when the
    // node opens. A failed assertion here keeps the test body from running.
    void SetUp() override {
        fd = VRK::sys::openDevice("/dev/mptctl_sas", O_RDONLY);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override { VRK::sys::closeDevice(fd); }

    // An SSP request with a CDB to a device; the data that came back.
    Bytes scsi(const std::uint8_t* address, std::initializer_list<std::uint8_t> cdb, std::uint32_t length,
               int* status = nullptr) {
        // The size must be 364 plus the data length written at offset 88, or the request is
        // refused; 116 data bytes make 480.
        Bytes b = request(364 + length);
        std::memcpy(b.data() + 24, address, 8);
        b[21] = 0xFF;
        b[40] = static_cast<std::uint8_t>(cdb.size());
        std::copy(cdb.begin(), cdb.end(), b.begin() + 44);
        put32(b, 60, 1);  // data in
        put32(b, 88, length);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(0, VRK::sys::ioctlDevice(fd, 0xCC770018, b.data()));
        // Byte 92 is the connection status and byte 97 the SCSI status. -2 cannot be a status
        // byte, so a failed connection is not mistaken for a device's answer.
        if (status) *status = b[92] ? -2 : b[97];
        // Always returns length bytes starting at 360, even if the device sent fewer.
        return Bytes(b.begin() + 360, b.begin() + 360 + length);
    }

    vrksim::TempServer server{std::string(VRK_SOURCE_DIR) + "/sim/servers/standard"};
    int fd = -1;
};

TEST_F(StandardAdapter, PhyInformation) {
    Bytes b = request(2072);
    ASSERT_EQ(0, VRK::sys::ioctlDevice(fd, 0xCC770014, b.data()));
    EXPECT_EQ(0u, le32(b, 8)) << "return code";
    EXPECT_EQ(8, b[20]) << "number of phys";
    // Phy 0: our own frame, then the attached drive.
    const std::size_t phy0 = 24;
    // Each phy takes 64 bytes from offset 24, with the attached device's frame 36 bytes in. Phy
    // 4's attached frame is therefore at 24 + 4 * 64 + 36 = 316.
    EXPECT_EQ(0x10, b[phy0 + 0]);
    EXPECT_EQ(0, b[phy0 + 20]) << "phy identifier";
    EXPECT_EQ(0x10, b[phy0 + 36]) << "an end device attached";
    EXPECT_EQ(0x08, b[phy0 + 36 + 3]) << "SSP target";
    EXPECT_EQ(0, std::memcmp(b.data() + phy0 + 36 + 12, kDrive1, 8));
    // Phy 1: a SATA drive; phy 4: an edge expander; phy 5: nothing.
    EXPECT_EQ(0x01, b[24 + 64 + 36 + 3]);
    EXPECT_EQ(0x20, b[24 + 4 * 64 + 36]);
    EXPECT_EQ(0x02, b[24 + 4 * 64 + 36 + 3]);
    EXPECT_EQ(0x00, b[24 + 5 * 64 + 36]);
}

// The requests are kept while calls are recorded, none where nobody reads
// them (cimhost), however long the adapter is polled.
TEST_F(StandardAdapter, RequestsAreKeptOnlyWhileCallsAreRecorded) {
    // The log is shared by the whole process, so requests of earlier tests would upset the count
    // of one below.
    csmisim::clearRequests();
    Bytes b = request(2072);
    ASSERT_EQ(0, VRK::sys::ioctlDevice(fd, 0xCC770014, b.data()));
    ASSERT_EQ(csmisim::requests().size(), 1u);
    EXPECT_EQ(csmisim::requests()[0].bytes.size(), 2072u);
    // A limit of 0 also hides the request logged before it, which is why the log is expected to be
    // empty and not to hold one entry.
    vrksim::CallLimitFor none(0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, VRK::sys::ioctlDevice(fd, 0xCC770014, b.data()));
    EXPECT_TRUE(csmisim::requests().empty());
}

TEST_F(StandardAdapter, SmpDiscoverOfTheEnclosuresVirtualPhy) {
    Bytes b = request(2084);
    std::memcpy(b.data() + 24, kExpander, 8);
    put32(b, 32, 12);
    // An SMP request frame (0x40) with function DISCOVER (0x10); byte 9 of the frame is the phy
    // asked about, 12.
    b[36] = 0x40;
    b[37] = 0x10;
    b[36 + 9] = 12;
    ASSERT_EQ(0, VRK::sys::ioctlDevice(fd, 0xCC770017, b.data()));
    EXPECT_EQ(0, b[1056]) << "connection status";
    const std::size_t r = 1064;
    EXPECT_EQ(0x41, b[r]);
    EXPECT_EQ(0, b[r + 2]) << "function result";
    EXPECT_EQ(12, b[r + 9]);
    // The device type sits in bits 4 to 6, so the mask drops the other bits of the byte.
    EXPECT_EQ(0x10, b[r + 12] & 0x70) << "an end device";
    EXPECT_EQ(0, std::memcmp(b.data() + r + 16, kExpander, 8));
    EXPECT_EQ(0, std::memcmp(b.data() + r + 24, kEnclosure, 8));
    EXPECT_EQ(0x80, b[r + 43] & 0x80) << "virtual phy";
}

TEST_F(StandardAdapter, ScsiAnswersOfADriveAndTheEnclosure) {
    Bytes inquiry = scsi(kDrive1, {0x12, 0, 0, 0, 116, 0}, 116);
    EXPECT_EQ(0x00, inquiry[0]);
    // INQUIRY pads its texts with spaces: 8 bytes of vendor, 16 of product and 4 of revision, from
    // byte 8 up to 36.
    EXPECT_EQ("QZX     Mk4 SAS 600GB   QZ04", std::string(inquiry.begin() + 8, inquiry.begin() + 36));
    Bytes capacity = scsi(kDrive1, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8);
    // READ CAPACITY gives the last block's address, not the count: 1172123568 blocks of 512 bytes
    // are about 600 GB.
    const Bytes last = {0x45, 0xDD, 0x2F, 0xAF, 0x00, 0x00, 0x02, 0x00};  // 1172123567, 512
    EXPECT_EQ(last, capacity);
    // The 0x08 bit leaves out block descriptors, so page 4 follows the 4-byte mode header directly
    // and its rotation rate, page bytes 20 and 21, lands at 24 and 25.
    Bytes geometry = scsi(kDrive1, {0x1A, 0x08, 0x04, 0, 255, 0}, 255);
    EXPECT_EQ(0x04, geometry[4]);
    EXPECT_EQ(10000, geometry[24] << 8 | geometry[25]);

    // The CDB allows 0x0800 = 2048 bytes, and the buffer has six more than that.
    Bytes status = scsi(kEnclosure, {0x1C, 0x01, 0x02, 0x08, 0x00, 0}, 2048 + 6);
    EXPECT_EQ(0x02, status[0]);
    // Slots (8 bays: the overall element, bays 1-3 OK, 4-8 not installed),
    // then the two supplies: OK and not installed.
    EXPECT_EQ(1, status[8 + 4] & 0x0F);
    // Elements take 4 bytes from offset 8, the overall one first, so bay 4 is at 8 + 4 * 4 = 24.
    // The nine slot elements end at 44, where the supplies' overall element precedes the two
    // supplies at 48 and 52.
    EXPECT_EQ(5, status[8 + 4 * 4] & 0x0F);
    EXPECT_EQ(1, status[8 + 9 * 4 + 4] & 0x0F);
    EXPECT_EQ(5, status[8 + 9 * 4 + 8] & 0x0F);
    int scsiStatus = 0;
    scsi(kDrive1, {0x1C, 0x01, 0x02, 0x08, 0x00, 0}, 2054, &scsiStatus);
    EXPECT_EQ(2, scsiStatus) << "a drive has no enclosure pages: check condition";
}

TEST_F(StandardAdapter, LocationAndGenericNodes) {
    Bytes address = request(40);
    std::memcpy(address.data() + 20, kDrive1, 8);
    ASSERT_EQ(0, VRK::sys::ioctlDevice(fd, 0xCC770021, address.data()));
    EXPECT_EQ(4, address[36]) << "host";
    EXPECT_EQ(1, address[38]) << "target";
    // Room for 255 identifiers of 96 bytes after a 28-byte head; a size that is not a whole number
    // of entries would be refused.
    Bytes location = request(24508);
    // Host, path, target and LUN are passed on as the previous answer gave them, so this also
    // checks that the two requests agree on the address.
    std::memcpy(location.data() + 20, address.data() + 36, 4);
    location[26] = 96;
    ASSERT_EQ(0, VRK::sys::ioctlDevice(fd, 0xCC770025, location.data()));
    EXPECT_EQ(1, location[25]);
    EXPECT_EQ(0x21u, le32(location, 28)) << "address and bay valid";
    EXPECT_EQ(0, std::memcmp(location.data() + 28 + 4, kDrive1, 8));
    EXPECT_EQ(1, location[28 + 92]) << "bay";
    EXPECT_EQ(1, location[28 + 95]) << "carrier address";

    const int sg = VRK::sys::openDevice("/dev/sg8", O_RDONLY);  // the RAID 1 volume
    ASSERT_GE(sg, 0);
    sg_scsi_id id{};
    ASSERT_EQ(0, VRK::sys::ioctlDevice(sg, SG_GET_SCSI_ID, &id));
    EXPECT_EQ(4, id.host_no);
    EXPECT_EQ(1, id.channel);
    EXPECT_EQ(0, id.scsi_type);
    VRK::sys::closeDevice(sg);
    EXPECT_LT(VRK::sys::openDevice("/dev/sg0", O_RDONLY), 0);
}

TEST(SasTopologySteps, APulledDriveLeavesThePhyAndItsNode) {
    vrksim::TempServer server{std::string(VRK_SOURCE_DIR) + "/sim/servers/standard"};
    // Changed before the node is opened, so both the phy answer and the /dev/sg1 lookup see the
    // drive as absent.
    vrksim::set("sas.adapters.0.devices.0.present", false);
    const int fd = VRK::sys::openDevice("/dev/mptctl_sas", O_RDONLY);
    ASSERT_GE(fd, 0);
    Bytes b = request(2072);
    ASSERT_EQ(0, VRK::sys::ioctlDevice(fd, 0xCC770014, b.data()));
    EXPECT_EQ(0x00, b[24 + 36]) << "nothing attached to phy 0";
    VRK::sys::closeDevice(fd);
    EXPECT_LT(VRK::sys::openDevice("/dev/sg1", O_RDONLY), 0);
}

}  // namespace

// The simulated controller's INQUIRY and device identification answers, as
// Debian's sg3-utils decode them from hexadecimal input.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>

#include "ArraySim.h"
#include "Devices.h"
#include "Hex.h"
#include "PassThrough.h"
#include "RunProgram.h"
#include "TempServer.h"

namespace arraysim {
namespace {

// Takes the rest of the line after the first occurrence of the label, blanks included, so padded
// fields compare at full width. A missing label gives "<no ...>", which names it in the failure
// message.
std::string field(const std::string& out, const std::string& label) {
    const auto at = out.find(label);
    if (at == std::string::npos) return "<no " + label + ">";
    const auto end = out.find('\n', at);
    return out.substr(at + label.size(), end - at - label.size());
}

// The stream closes when it goes out of scope on return, so the bytes are on disk before the tool
// starts. A second call with the same name overwrites the file, as the loop below does.
std::string hexFile(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream out(path);
    for (std::uint8_t b : bytes) out << vrksim::toHex(&b, 1) << ' ';  // the tools read blank-separated pairs
    out << "\n";
    return path;
}

TEST(SgUtilsCompare, InquiryAndDeviceIdentificationDecodeAsTheDescriptionSays) {
    if (!vrktest::haveProgram("sg_inq") || !vrktest::haveProgram("sg_vpd"))
        GTEST_SKIP() << "sg3-utils (sg_inq, sg_vpd) are not installed";
    vrksim::TempServer server(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
    const json controller = description()["controllers"][0];
    const int fd = VRK::sys::openDevice(controller["node"].get<std::string>(), O_RDWR);
    ASSERT_GE(fd, 0);
    std::vector<std::uint8_t> inquiry(64), vpd(64);
    // No LUN is passed, so the eight bytes stay zero and the controller itself answers.
    test::send(fd, {0x12, 0, 0, 0, 64, 0}, Direction::Read, inquiry.data(), 64);
    for (const json& ld : controller["logicalDrives"]) {
        // The LUN carries the unit number low byte first: unit 16 becomes 0x40000010 and is sent
        // as 10 00 00 40.
        const std::uint32_t unit = 0x40000000u | ld["unitId"].get<std::uint32_t>();
        const std::uint8_t lun[8] = {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8),
                                     static_cast<std::uint8_t>(unit >> 16),
                                     static_cast<std::uint8_t>(unit >> 24)};
        // Byte 1 set to 1 asks for a vital product data page, here 0x83, device identification.
        test::send(fd, {0x12, 1, 0x83, 0, 64, 0}, Direction::Read, vpd.data(), 64, lun);
        auto decoded = vrktest::runProgram({"sg_vpd", "--inhex=" + hexFile(server.dir(), "vpd.hex", vpd)});
        ASSERT_EQ(decoded.status, 0) << decoded.out;
        EXPECT_NE(decoded.out.find("designator type: NAA"), std::string::npos) << decoded.out;
        EXPECT_NE(decoded.out.find("0x" + ld["uniqueId"].get<std::string>()), std::string::npos)
            << decoded.out;
    }
    VRK::sys::closeDevice(fd);

    auto decoded = vrktest::runProgram({"sg_inq", "--inhex=" + hexFile(server.dir(), "inq.hex", inquiry)});
    ASSERT_EQ(decoded.status, 0) << decoded.out;
    // Vendor and product are fixed fields of 8 and 16 characters, so the expected text keeps the
    // trailing blanks.
    EXPECT_EQ(field(decoded.out, "Vendor identification: "), "QZ      ");
    EXPECT_EQ(field(decoded.out, "Product identification: "), "KA214i MK9      ");
    EXPECT_EQ(field(decoded.out, "Product revision level: "), controller["firmware"].get<std::string>());
    EXPECT_NE(decoded.out.find("storage array controller"), std::string::npos) << decoded.out;
}

}  // namespace
}  // namespace arraysim

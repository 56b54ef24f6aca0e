// ipmibtlocate run as a program: its one output line and its exit statuses,
// on the reference servers and on built tables.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "PartitionablePlatform.h"
#include "RunProgram.h"
#include "SmBiosImage.h"

using namespace smbiostest;

namespace {

const std::string kTool = std::string(VRK_BUILD_DIR) + "/bin/ipmibtlocate";

// VRK_ROOT makes the tool look up its fixed SMBIOS path below the given directory, so the test
// needs no real device.
vrktest::ProgramResult runOn(const std::string& root) {
    return vrktest::runProgram({kTool}, {"VRK_ROOT=" + root, "VRK_LOG=none"});
}

// A server directory holding only the given SMBIOS image.
class TempServer {
public:
    explicit TempServer(const std::vector<std::uint8_t>& img) {
        // mkdtemp() writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/ipmibtlocate-XXXXXX";
        _root = ::mkdtemp(tmpl);
        std::string dir = _root;
        // mkdir() creates one level per call, so the path grows part by part and each parent
        // exists before its child.
        for (const char* part : {"/vmfs", "/devices", "/char", "/mem"}) {
            dir += part;
            ::mkdir(dir.c_str(), 0755);
        }
        // The unnamed stream is closed at the end of the statement, so the image is fully written
        // before the tool starts.
        std::ofstream(dir + "/smbios", std::ios::binary)
            .write(reinterpret_cast<const char*>(img.data()), static_cast<std::streamsize>(img.size()));
    }
    ~TempServer() {
        std::remove((_root + "/vmfs/devices/char/mem/smbios").c_str());
        // rmdir() takes only empty directories, so the file goes first and then the levels from
        // the deepest up. The empty last part stands for the root directory itself.
        for (const char* d : {"/vmfs/devices/char/mem", "/vmfs/devices/char", "/vmfs/devices", "/vmfs", ""})
            ::rmdir((_root + d).c_str());
    }
    const std::string& root() const { return _root; }

private:
    std::string _root;
};

TEST(IpmiBtLocate, ReferenceServers) {
    const auto part = runOn(std::string(VRK_SOURCE_DIR) + "/sim/servers/partitionable");
    ASSERT_TRUE(part.started);
    EXPECT_EQ(0, part.status);
    EXPECT_EQ("0x000fe062110000\n", part.out);

    const auto standard = runOn(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
    // The shell-visible status is the low 8 bits of what main() returns, so -2 arrives as 256 - 2
    // = 254 and -1 as 255.
    EXPECT_EQ(254, standard.status);  // not a supported product
    EXPECT_EQ("", standard.out);

    const auto none = runOn("/nonexistent");
    EXPECT_EQ(255, none.status);
    EXPECT_EQ("", none.out);
}

// Runs the tool once per row. The expected address is 0xFE062110000 + n * 0x80000000, where n is
// the lowest middle number of the usable sockets minus 1. A middle number of 5 gives n = 4, which
// adds 0x200000000 and prints 0x000fe262110000.
TEST(IpmiBtLocate, StatusAndAddressByTable) {
    const std::string first = VRK::smbios::PartitionableProductIds[0];
    const std::string second = VRK::smbios::PartitionableProductIds[1];
    const std::string third = VRK::smbios::PartitionableProductIds[2];
    struct Socket {
        const char* designation;
        bool populated;
    };
    // n starts at 8 in the tool, so rows without a usable socket end with 253, just like a middle
    // number of 9. Rows with a foreign family end with 254 before any socket is read.
    struct Case {
        const char* name;
        std::string family;
        std::vector<Socket> sockets;
        int status;
        const char* out;
    } cases[] = {
        {"lowest blade 1 gives n = 0", first, {{"1/2/1", true}, {"1/1/2", true}}, 0, "0x000fe062110000\n"},
        {"middle numbers 3 and 2 give n = 1",
         second,
         {{"1/3/1", true}, {"1/2/1", true}},
         0,
         "0x000fe0e2110000\n"},
        {"n = 7 is the highest", third, {{"1/8/1", true}}, 0, "0x000fe3e2110000\n"},
        {"unpopulated sockets do not count",
         first,
         {{"1/1/1", false}, {"1/5/1", true}},
         0,
         "0x000fe262110000\n"},
        {"all unpopulated", first, {{"1/1/1", false}, {"1/2/1", false}}, 253, ""},
        {"designations without three numbers",
         first,
         {{"Proc 1", true}, {"1/2", true}, {"a/b/c", true}},
         253,
         ""},
        {"middle 0 gives -1, the lowest", first, {{"1/0/1", true}, {"1/2/1", true}}, 253, ""},
        {"middle 9 gives 8, which never lowers n", first, {{"1/9/1", true}}, 253, ""},
        {"out-of-range number is skipped",
         first,
         {{"1/99999999999/1", true}, {"1/4/1", true}},
         0,
         "0x000fe1e2110000\n"},
        {"no processors", first, {}, 253, ""},
        {"family differs in case", "1ef7pid47110010", {{"1/1/1", true}}, 254, ""},
        {"family with extra characters", first + "X", {{"1/1/1", true}}, 254, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Structure> st{systemRecord(c.family)};
        std::uint16_t h = 0x0400;
        // The handle counts up because SMBIOS handles must be unique within a table.
        for (const Socket& s : c.sockets) st.push_back(processorRecord(s.designation, s.populated, h++));
        // Must stay alive until the tool has finished, since its destructor deletes the image.
        // Inside the loop body, each row gets a fresh directory.
        TempServer server(image(st));
        const auto r = runOn(server.root());
        EXPECT_EQ(c.status, r.status);
        EXPECT_EQ(c.out, r.out);
    }
}

TEST(IpmiBtLocate, MissingOrShortSystemRecord) {
    {
        // The table itself is valid but has no type 1 record, so getDmiSystem() gives null and the
        // tool returns -4 before it looks at the processor.
        TempServer server(image({processorRecord("1/1/1", true, 0x0400)}));
        EXPECT_EQ(252, runOn(server.root()).status);
    }
    {
        Structure sys = systemRecord(VRK::smbios::PartitionableProductIds[0]);
        // Offsets now end at 25, while the family string number sits at offset 26. The record
        // still exists, so the result is the unsupported-product status 254 and not 252.
        sys.formatted.resize(26);  // no family field
        TempServer server(image({sys, processorRecord("1/1/1", true, 0x0400)}));
        EXPECT_EQ(254, runOn(server.root()).status);
    }
    {
        auto img = image({systemRecord(VRK::smbios::PartitionableProductIds[0])});
        // Flipping all bits always changes the byte, so the entry point no longer adds up to 0.
        // decodeImage() then returns 5, which the tool reports as 255.
        img[4] ^= 0xFF;  // checksum
        TempServer server(img);
        const auto r = runOn(server.root());
        EXPECT_EQ(255, r.status);
        EXPECT_EQ("", r.out);
    }
}

}  // namespace

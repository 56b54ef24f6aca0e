// The adapter-access stand-in: the PCI address of (library path, vendor
// handle) from sim/fc.json, and its failures with their messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SimState.h"
#include "TempServer.h"
#include "VRKTolvi.h"

namespace {

// Looks adapters up through the C interface while a temporary copy of the simulated server
// supplies the data. The fixture keeps one set of output variables, which lookUp passes to each
// call, so the tests read results from its members. The buffer is filled with 'x' beforehand,
// which makes a missing terminator visible.
class TolviTest : public ::testing::Test {
protected:
    TolviTest() : server(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard") {}
    int lookUp(const char* path, uint16_t handle) {
        std::memset(message, 'x', sizeof message);
        return getTolviPCIInfo(path, handle, &value, &bus, &devfn, &segment, message);
    }
    vrksim::TempServer server;
    uint32_t value = 0;
    uint8_t bus = 0, devfn = 0, segment = 0;
    char message[TOLVI_MESSAGE_SIZE];
};

constexpr const char* kPath = "/usr/lib/qzhba/libcorvane-cfc.so";

TEST_F(TolviTest, MapsTheLibraryAndHandleToTheAdaptersAddress) {
    ASSERT_EQ(0, lookUp(kPath, 2));
    EXPECT_EQ(0, segment);
    EXPECT_EQ(5, bus);
    EXPECT_EQ(0x01, devfn);  // device 0, function 1
    // The position in the adapter list, counted from 0; the handle that finds it is 2.
    EXPECT_EQ(1u, value);
    EXPECT_STREQ("adapter corvane-cfc-1 at 0000:05:00.1", message);

    vrksim::set("fc.adapters.0.pci", "00ff:0d:0b.2");
    ASSERT_EQ(0, lookUp(kPath, 1));
    EXPECT_EQ(255, segment);
    EXPECT_EQ(0x0D, bus);
    // Device 0x0b and function 2 pack as 0x0b << 3 | 2 = 0x58 | 2 = 0x5a.
    EXPECT_EQ(0x5A, devfn);
}

TEST_F(TolviTest, FailuresCarryATerminatedMessage) {
    EXPECT_NE(0, lookUp(nullptr, 1));
    EXPECT_STREQ("no vendor library path given", message);
    EXPECT_NE(0, lookUp(kPath, 7));
    EXPECT_NE(nullptr, std::strstr(message, "0x0007"));
    EXPECT_NE(0, lookUp("/usr/lib/other.so", 1));

    const std::string longPath(300, 'p');
    EXPECT_NE(0, lookUp(longPath.c_str(), 1));
    // The path alone outgrows the 256-byte buffer, so the text is cut to 255 characters plus the
    // terminator; without one, strnlen would give 256.
    EXPECT_EQ(TOLVI_MESSAGE_SIZE - 1u, strnlen(message, sizeof message));

    vrksim::Fault f;
    f.rc = 5;
    f.data = vrksim::json{{"message", "access denied"}};
    vrksim::setFault("tolvi.getTolviPCIInfo", f);
    EXPECT_EQ(5, lookUp(kPath, 1));
    EXPECT_STREQ("access denied", message);
}

}  // namespace

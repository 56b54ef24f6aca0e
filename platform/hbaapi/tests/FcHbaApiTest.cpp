// The HBA API stand-in: what it serves from sim/fc.json, its handles, its
// fault points and its record of misuse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FcHbaApiControl.h"
#include "SimState.h"
#include "TempServer.h"
#include "VRKFcHbaApi.h"

namespace {

using vrksim::json;

// Each test runs against the standard simulated server and loads the library itself. The helpers
// wrap the simulator's shared state: the count of recorded misuse and the fault points, both
// addressed by text keys.
class FcHbaApiTest : public ::testing::Test {
protected:
    FcHbaApiTest() : server(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard") {}
    void TearDown() override {
        // Runs while the server member still exists, so a loaded library never outlives its
        // simulated server. The check matters for a test that has freed the library itself, as a
        // second free fails and counts as misuse.
        if (hbasim::loaded()) HBA_FreeLibrary();
    }
    static std::size_t misuse() { return vrksim::callCount("hbaapi.misuse"); }
    // Makes the named point fail with a status of 2, which a test can tell apart from the illegal
    // index (6) or invalid handle (3) of a real refusal.
    static void fault(const std::string& point) {
        vrksim::Fault f;
        f.rc = HBA_STATUS_ERROR_NOT_SUPPORTED;
        vrksim::setFault(point, f);
    }
    vrksim::TempServer server;
};

TEST_F(FcHbaApiTest, ServesTheAdaptersOfTheServer) {
    ASSERT_EQ(HBA_STATUS_OK, HBA_LoadLibrary());
    EXPECT_EQ(2u, HBA_GetVersion());
    ASSERT_EQ(2u, HBA_GetNumberOfAdapters());
    char name[HBA_ADAPTER_NAME_SIZE];
    ASSERT_EQ(HBA_STATUS_OK, HBA_GetAdapterName(1, name));
    EXPECT_STREQ("corvane-cfc-1", name);
    // Index 2 is the first one past the two adapters. The opens below reuse the buffer, so they
    // need the refused call to leave the name in it.
    EXPECT_EQ(HBA_STATUS_ERROR_ILLEGAL_INDEX, HBA_GetAdapterName(2, name));

    const HBA_HANDLE first = HBA_OpenAdapter(name);
    const HBA_HANDLE second = HBA_OpenAdapter(name);
    ASSERT_NE(0u, first);
    EXPECT_NE(first, second) << "every open gives a handle of its own";
    // For adapter 1 the low 16 bits are 2, so the two opens can differ only if the rest of the
    // handle tells them apart or the low half changes.
    EXPECT_EQ(2u, first & 0xFFFF) << "the vendor handle in the low half";
    // The balance counts opens not yet closed, kept per adapter index.
    EXPECT_EQ(2, vrksim::balance("hbaapi.adapter[1]"));
    char unknown[] = "no-such-adapter";
    EXPECT_EQ(0u, HBA_OpenAdapter(unknown));

    HBA_ADAPTERATTRIBUTES a;
    ASSERT_EQ(HBA_STATUS_OK, HBA_GetAdapterAttributes(first, &a));
    EXPECT_STREQ("CVS16M2A0471  ", a.SerialNumber) << "texts as the document gives them";
    EXPECT_STREQ("CFC-16 Mk2", a.Model);
    EXPECT_EQ(1u, a.NumberOfPorts);
    const uint8_t node[8] = {0x20, 0x00, 0x0a, 0x52, 0x4b, 0x10, 0x47, 0xa1};
    EXPECT_EQ(0, std::memcmp(node, a.NodeWWN.wwn, 8));

    HBA_PORTATTRIBUTES p;
    ASSERT_EQ(HBA_STATUS_OK, HBA_GetAdapterPortAttributes(first, 0, &p));
    EXPECT_EQ(0x010b00u, p.PortFcId);
    EXPECT_EQ(HBA_PORTSPEED_8GBIT, p.PortSpeed);
    EXPECT_STREQ("vmhba3", p.OSDeviceName);
    // The port reports the same node name as its adapter.
    EXPECT_EQ(0, std::memcmp(node, p.NodeWWN.wwn, 8));
    // With one port, index 0 is the only valid one.
    EXPECT_EQ(HBA_STATUS_ERROR_ILLEGAL_INDEX, HBA_GetAdapterPortAttributes(first, 1, &p));

    HBA_PORTSTATISTICS s;
    ASSERT_EQ(HBA_STATUS_OK, HBA_GetPortStatistics(first, 0, &s));
    EXPECT_EQ(998104, s.TxFrames);
    EXPECT_EQ(-1, s.DumpedFrames);

    char path[HBA_LIBRARY_PATH_SIZE];
    // The result is the caller's own buffer, not a string held by the library.
    EXPECT_EQ(path, HBA_GetLibraryPath(1, path));
    EXPECT_STREQ("/usr/lib/qzhba/libcorvane-cfc.so", path);

    HBA_CloseAdapter(first);
    HBA_CloseAdapter(second);
    EXPECT_EQ(0, vrksim::balance("hbaapi.handle"));
    EXPECT_EQ(0u, misuse());
}

TEST_F(FcHbaApiTest, CallsOutsideALoadedLibraryOrOnAClosedHandleAreRecorded) {
    char name[HBA_ADAPTER_NAME_SIZE];
    EXPECT_NE(HBA_STATUS_OK, HBA_GetAdapterName(0, name));
    EXPECT_EQ(1u, misuse()) << "a call before the load";

    ASSERT_EQ(HBA_STATUS_OK, HBA_LoadLibrary());
    // A refused second load adds nothing to the misuse count, which is why the next total is 3 and
    // not 4.
    EXPECT_NE(HBA_STATUS_OK, HBA_LoadLibrary()) << "already loaded";
    ASSERT_EQ(HBA_STATUS_OK, HBA_GetAdapterName(0, name));
    const HBA_HANDLE h = HBA_OpenAdapter(name);
    HBA_CloseAdapter(h);
    HBA_ADAPTERATTRIBUTES a;
    EXPECT_EQ(HBA_STATUS_ERROR_INVALID_HANDLE, HBA_GetAdapterAttributes(h, &a));
    // The close returns no status, so the misuse count is the only sign that it was refused.
    HBA_CloseAdapter(h);
    EXPECT_EQ(3u, misuse()) << "a read and a close on a closed handle";

    ASSERT_EQ(HBA_STATUS_OK, HBA_FreeLibrary());
    EXPECT_EQ(0u, HBA_GetNumberOfAdapters());
    char path[HBA_LIBRARY_PATH_SIZE];
    EXPECT_EQ(nullptr, HBA_GetLibraryPath(0, path));
    EXPECT_NE(HBA_STATUS_OK, HBA_FreeLibrary());
    // The count goes from 3 to 6: the adapter count, the library path and the second free add one
    // each.
    EXPECT_EQ(6u, misuse()) << "two calls and a second free after the free";
    EXPECT_EQ(0, vrksim::balance("hbaapi.library"));
}

TEST_F(FcHbaApiTest, FaultPointsByCallAdapterAndPort) {
    json ports = *vrksim::get("fc.adapters.0.ports");
    // The list is read, extended and written back whole, so that adapter 0 has a further port for
    // the port-specific faults.
    ports.push_back(json{{"wwn", "10:00:00:00:00:00:00:09"}});
    vrksim::set("fc.adapters.0.ports", ports);
    fault("hbaapi.HBA_GetAdapterName[1]");
    fault("hbaapi.HBA_GetPortStatistics[0:1]");
    fault("hbaapi.HBA_GetAdapterPortAttributes[0]");
    fault("hbaapi.HBA_GetLibraryPath[0]");
    ASSERT_EQ(HBA_STATUS_OK, HBA_LoadLibrary());
    char name[HBA_ADAPTER_NAME_SIZE];
    EXPECT_EQ(HBA_STATUS_ERROR_NOT_SUPPORTED, HBA_GetAdapterName(1, name));
    ASSERT_EQ(HBA_STATUS_OK, HBA_GetAdapterName(0, name));
    const HBA_HANDLE h = HBA_OpenAdapter(name);
    HBA_PORTATTRIBUTES p;
    EXPECT_NE(HBA_STATUS_OK, HBA_GetAdapterPortAttributes(h, 0, &p));
    // The same adapter must still answer for port 1 after port 0 has failed.
    EXPECT_EQ(HBA_STATUS_OK, HBA_GetAdapterPortAttributes(h, 1, &p));
    HBA_PORTSTATISTICS s;
    EXPECT_EQ(HBA_STATUS_OK, HBA_GetPortStatistics(h, 0, &s));
    // The point [0:1] names adapter 0, port 1, so port 0 above is unaffected.
    EXPECT_NE(HBA_STATUS_OK, HBA_GetPortStatistics(h, 1, &s));
    char path[HBA_LIBRARY_PATH_SIZE];
    EXPECT_EQ(nullptr, HBA_GetLibraryPath(0, path));
    EXPECT_EQ(path, HBA_GetLibraryPath(1, path));
    HBA_CloseAdapter(h);

    // No status is set here, because a failed open shows only as handle 0. The fault is used up by
    // the first open and the second succeeds.
    vrksim::Fault f;
    f.mode = vrksim::Fault::Mode::Once;
    vrksim::setFault("hbaapi.HBA_OpenAdapter", f);
    EXPECT_EQ(0u, HBA_OpenAdapter(name));
    const HBA_HANDLE again = HBA_OpenAdapter(name);
    EXPECT_NE(0u, again);
    HBA_CloseAdapter(again);
    // Injected failures are not misuse by the caller.
    EXPECT_EQ(0u, misuse());
}

TEST_F(FcHbaApiTest, AListedFieldIsFilledWithoutATerminator) {
    // The 70 characters exceed the 64 bytes of SerialNumber but fit in the 256 of Model.
    vrksim::set("fc.adapters.0.serialNumber", std::string(70, 'S'));
    vrksim::set("fc.adapters.0.model", std::string(70, 'M'));
    vrksim::set("fc.adapters.0.unterminated", json::array({"serialNumber"}));
    ASSERT_EQ(HBA_STATUS_OK, HBA_LoadLibrary());
    char name[HBA_ADAPTER_NAME_SIZE];
    ASSERT_EQ(HBA_STATUS_OK, HBA_GetAdapterName(0, name));
    const HBA_HANDLE h = HBA_OpenAdapter(name);
    HBA_ADAPTERATTRIBUTES a;
    ASSERT_EQ(HBA_STATUS_OK, HBA_GetAdapterAttributes(h, &a));
    HBA_CloseAdapter(h);
    // The length is given explicitly, since without a terminator a plain string read would run on
    // into Model, the next field.
    EXPECT_EQ(std::string(64, 'S'), std::string(a.SerialNumber, sizeof a.SerialNumber));
    EXPECT_EQ(nullptr, std::memchr(a.SerialNumber, 0, sizeof a.SerialNumber));
    EXPECT_EQ(std::string(70, 'M'), std::string(a.Model)) << "a field not listed is terminated";
}

}  // namespace

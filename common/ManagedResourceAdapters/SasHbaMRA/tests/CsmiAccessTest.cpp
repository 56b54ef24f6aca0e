// The CSMI access layer against the simulated adapters: enumeration, the
// request headers and sizes of every wrapper, failure results, and the
// answers of the standard server as bytes.
#include <cstring>
#include <functional>
#include <vector>

#include "CsmiFixture.h"
#include "Devices.h"
#include "LogCapture.h"
#include "SystemPaths.h"

namespace {

using namespace csmitest;

// Drives enumeration and the request wrappers against simulated adapters, and checks both what
// they return and which bytes reached the simulator. Tests on scratch adapters describe a server,
// enumerate to get open handles, and clear the request list before the calls they count. The open
// handles, the descriptor-to-controller pairs in mapper and the list of requests are state shared
// with the fixture, so a test that starts over has to reset them together. The last tests use the
// standard server's directory instead and compare answers at fixed byte offsets.
class CsmiAccess : public CsmiFixture {};

// One server and the adapters that must come out of it. sasFunctions is the number of PCI
// functions written, which sets the host count, and it need not agree with procEntries or
// adapters: several rows depend on the mismatch. The expected list is in enumeration order.
struct EnumerationCase {
    const char* name;
    int sasFunctions;
    std::vector<std::string> procEntries;
    json adapters;
    std::vector<std::string> faults;  // fault points that always fire
    std::vector<Found> expected;
};

TEST_F(CsmiAccess, EnumerationTable) {
    json twelve = json::array();
    std::vector<std::string> tenEntries;
    std::vector<Found> twelveFound;
    // Ten adapters of kind 0, each with its own "ioc" entry, then two of kind 1 that have none.
    // The index runs on across the kinds while the controller number starts again, so kind 1
    // controllers 0 and 1 are expected at indexes 10 and 11.
    for (int i = 0; i < 10; ++i) {
        twelve.push_back(adapter(0, i, "0000:10:00.0"));
        tenEntries.push_back("ioc" + std::to_string(i));
        twelveFound.push_back({i, 0, static_cast<std::uint32_t>(i)});
    }
    for (int i = 0; i < 2; ++i) {
        twelve.push_back(adapter(1, i, "0000:20:00.0"));
        twelveFound.push_back({10 + i, 1, static_cast<std::uint32_t>(i)});
    }
    const json three = json::array(
        {adapter(0, 0, "0000:10:00.0"), adapter(0, 1, "0000:11:00.0"), adapter(1, 0, "0000:12:00.0")});
    // Each expected triple is index, kind, controller. "ioc3 alone" gives {0, 0, 3}: the
    // controller number follows the entry's name, the index counts from 0. A skipped adapter still
    // uses up its index, so when controller 1 of kind 0 fails, the next one found is {2, 1, 0} and
    // not {1, 1, 0}.
    const EnumerationCase cases[] = {
        {"two entries and a further adapter",
         3,
         {"ioc0", "ioc1"},
         three,
         {},
         {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}}},
        {"ioc3 alone", 1, {"ioc3"}, json::array({adapter(0, 3, "0000:10:00.0")}), {}, {{0, 0, 3}}},
        {"host count 0", 0, {"ioc0"}, json::array({adapter(0, 0, "0000:10:00.0")}), {}, {}},
        {"entries beyond the host count", 1, {"ioc0", "ioc1"}, three, {}, {{0, 0, 0}}},
        {"an adapter without configuration is skipped",
         3,
         {"ioc0", "ioc1"},
         three,
         {"csmi.ioctl[0xcc770002:0.1]"},
         {{0, 0, 0}, {2, 1, 0}}},
        {"a node that cannot be opened is skipped",
         3,
         {"ioc0", "ioc1"},
         three,
         {"csmi.open[/dev/mpt2ctl]"},
         {{0, 0, 0}, {1, 0, 1}}},
        {"twelve adapters", 12, tenEntries, twelve, {}, twelveFound},
    };
    for (const EnumerationCase& c : cases) {
        SCOPED_TRACE(c.name);
        vrksim::TempServer scratch;
        // Pairs left by the previous row would spoil the size comparison below, which expects
        // exactly one pair for each adapter found.
        mapper.clear();
        mapper_array_cnt = 0;
        csmisim::clearRequests();
        // The scratch server replaces the fixture's root for this case.
        server(scratch, c.sasFunctions, c.procEntries, c.adapters);
        for (const std::string& f : c.faults) vrksim::setFault(f, vrksim::Fault{});

        EXPECT_EQ(c.expected, enumerate());
        // An adapter that was skipped must leave no pair behind, so the size equals the expected
        // list and not the number of attempts.
        EXPECT_EQ(c.expected.size(), mapper.size());
        EXPECT_EQ(static_cast<int>(mapper.size()), mapper_array_cnt);
        // The row has an entry and an adapter, yet a host count of 0 has to end the enumeration
        // before any request goes out.
        if (c.sasFunctions == 0) {
            EXPECT_TRUE(csmisim::requests().empty());
        }
        // The fixture's destructor closes whatever is still in open_, so the list is emptied after
        // closing here; otherwise these handles would be closed a second time.
        for (SasHandle* h : open_) CloseSasHandle(h);
        open_.clear();
    }
}

// Controller 1 has both an entry and a simulated adapter, but one PCI function makes the host
// count 1. Looking at the requests, and not only at the result, shows that it was not even probed
// and then dropped.
TEST_F(CsmiAccess, EntriesBeyondTheHostCountAreNotTried) {
    server(1, {"ioc0", "ioc1"}, json::array({adapter(0, 0, "0000:10:00.0"), adapter(0, 1, "0000:11:00.0")}));
    ASSERT_EQ(1u, enumerate().size());
    for (const csmisim::Request& r : csmisim::requests()) EXPECT_EQ(0u, r.controller);
}

TEST_F(CsmiAccess, EveryEnumerationStartsAfresh) {
    server(3, {"ioc0", "ioc1"},
           json::array({adapter(0, 0, "0000:10:00.0"), adapter(0, 1, "0000:11:00.0"),
                        adapter(1, 0, "0000:12:00.0")}));
    const std::vector<Found> first = enumerate();
    ASSERT_EQ(3u, first.size());
    // Found compares index, kind and controller but not the descriptor, so two runs are equal
    // although the second opened new handles. The first three handles are still open at this
    // point, which is why mapper then holds 3 + 3 = 6 pairs.
    EXPECT_EQ(first, enumerate());
    EXPECT_EQ(6u, mapper.size()) << "each open adds its pair";
}

// Descriptor numbers can be reused after a close, so mapper may hold several pairs for one number.
// The false pair goes in at the front with controller 0, ahead of the true one with controller 1.
// A lookup that stopped at the first match would send controller 0 and fail the check on the
// request.
TEST_F(CsmiAccess, ARepeatedDescriptorCarriesTheControllerRecordedLast) {
    server(2, {"ioc0", "ioc1"}, json::array({adapter(0, 0, "0000:10:00.0"), adapter(0, 1, "0000:11:00.0")}));
    std::vector<Found> found = enumerate();
    ASSERT_EQ(2u, found.size());
    SasHandle* second = open_[1];
    // An earlier handle with the same descriptor number had controller 0.
    mapper.insert(mapper.begin(), SasMapperEntry{second->iFd, 0});
    csmisim::clearRequests();
    CsmiControllerStatusBuffer status{};
    EXPECT_EQ(0, CsmiSasGetControllerStatus(second, &status));
    ASSERT_EQ(1u, csmisim::requests().size());
    EXPECT_EQ(1u, csmisim::requests()[0].controller);
    EXPECT_EQ("ok", csmisim::requests()[0].result);
}

// A handle on the one adapter of a scratch server.
class OneAdapter : public CsmiFixture {
protected:
    // The handle stays owned by open_, and the fixture closes it, so tests must not close h
    // themselves. The requests made by the enumeration are cleared last, which lets a test expect
    // exactly one request after one call.
    void SetUp() override {
        server(1, {"ioc0"}, json::array({adapter(0, 0, "0000:10:00.0")}));
        ASSERT_EQ(1u, enumerate().size());
        h = open_[0];
        csmisim::clearRequests();
    }
    SasHandle* h = nullptr;
};

// Each row sends one wrapper's request from a zeroed buffer and compares what the simulator
// recorded: the code, the total size, the header fields, and that the bytes behind the request
// stayed untouched.
TEST_F(OneAdapter, EveryWrapperSendsTheHeaderAndSizeOfItsCode) {
    struct Call {
        std::uint32_t code;
        std::uint32_t size;
        std::function<int(std::vector<std::uint8_t>&)> send;
    };
    // Wraps a function on handle and bytes into one that takes the buffer, so that all rows have
    // the same type. It captures this, so h is read when the call is made.
    auto typed = [this](auto wrapper) {
        return [this, wrapper](std::vector<std::uint8_t>& b) { return wrapper(h, b.data()); };
    };
    // Sizes are totals that include the 20-byte header. RAID configuration and location take their
    // size from the caller, 56 + 16 * 136 = 2232 in the first case. The two pass-throughs with a
    // data length work it out from the buffer, so that length is stored before the call: 116 at
    // offset 88 gives 364 + 116 = 480, and 512 at offset 60 gives 160 + 512 = 672.
    const Call calls[] = {
        {0xCC770001, 196, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetDriverInfo(x, reinterpret_cast<CsmiDriverInfoBuffer*>(b));
         })},
        {0xCC770002, 200, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetControllerConfig(x, reinterpret_cast<CsmiControllerConfigBuffer*>(b));
         })},
        {0xCC770003, 56, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetControllerStatus(x, reinterpret_cast<CsmiControllerStatusBuffer*>(b));
         })},
        {0xCC77000A, 120, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetRaidInfo(x, reinterpret_cast<CsmiRaidInfoBuffer*>(b));
         })},
        {0xCC77000B, 56 + 16 * 136,
         typed([](SasHandle* x, std::uint8_t* b) { return CsmiSasGetRaidConfig(x, 56 + 16 * 136, b); })},
        {0xCC770014, 2072, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetPhyInfo(x, reinterpret_cast<CsmiPhyInfoBuffer*>(b));
         })},
        {0xCC770017, 2084, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasSmpPassThru(x, reinterpret_cast<CsmiSmpPassThruBuffer*>(b));
         })},
        {0xCC770018, 364 + 116, typed([](SasHandle* x, std::uint8_t* b) {
             const std::uint32_t length = 116;
             std::memcpy(b + 88, &length, 4);
             return CsmiSasSspPassThru(x, nullptr, reinterpret_cast<CsmiSspPassThruBuffer*>(b));
         })},
        {0xCC770019, 160 + 512, typed([](SasHandle* x, std::uint8_t* b) {
             const std::uint32_t length = 512;
             std::memcpy(b + 60, &length, 4);
             return CsmiSasStpPassThru(x, nullptr, reinterpret_cast<CsmiStpPassThruBuffer*>(b));
         })},
        {0xCC770020, 44, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetSataSignature(x, reinterpret_cast<CsmiSataSignatureBuffer*>(b));
         })},
        {0xCC770021, 40, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetScsiAddress(x, reinterpret_cast<CsmiScsiAddressBuffer*>(b));
         })},
        {0xCC770022, 40, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetDeviceAddress(x, reinterpret_cast<CsmiDeviceAddressBuffer*>(b));
         })},
        {0xCC770024, 1172, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetConnectorInfo(x, reinterpret_cast<CsmiConnectorInfoBuffer*>(b));
         })},
        {0xCC770025, 24508,
         typed([](SasHandle* x, std::uint8_t* b) { return CsmiSasGetLocation(x, 24508, b); })},
        {0xCC770026, 56, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasGetKelvoCarrierInfo(x, reinterpret_cast<CsmiCarrierInfoBuffer*>(b));
         })},
        {0xCC770028, 540, typed([](SasHandle* x, std::uint8_t* b) {
             return CsmiSasReadI2C(x, reinterpret_cast<CsmiCarrierBusBuffer*>(b));
         })},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.code);
        // The 64 extra zero bytes lie behind the request; the loop at the end of this case finds
        // any write into them.
        std::vector<std::uint8_t> buffer(c.size + 64, 0);
        csmisim::clearRequests();
        const int rc = c.send(buffer);
        ASSERT_EQ(1u, csmisim::requests().size());
        const csmisim::Request r = csmisim::requests().back();
        EXPECT_EQ(c.code, r.code);
        EXPECT_EQ(c.size, r.size);
        // The request passed every header and size check.  A zeroed request
        // names no device of this adapter, so the device answers may refuse
        // it with a CSMI status (-1) or, for a pass-through, a connection
        // status (-2).
        EXPECT_TRUE(r.result == "ok" || r.result == "returnCode") << r.result;
        // A refusal by return code has to surface as -1. An "ok" result may still give -2, because
        // the request itself was accepted and only the connection failed.
        if (r.result == "returnCode") {
            EXPECT_EQ(-1, rc);
        } else {
            EXPECT_TRUE(rc == 0 || rc == -2) << rc;
        }
        // Header as sent: controller 0, length, return code 0, time-out 60,
        // direction 0.
        ASSERT_GE(r.bytes.size(), 20u);
        const std::uint8_t* b = r.bytes.data();
        // Puts a 32-bit value together from four bytes, lowest first, so the check does not depend
        // on the header's struct layout.
        auto word = [b](int at) {
            return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
        };
        EXPECT_EQ(0u, word(0));
        // The length field leaves out the 20 header bytes: the 56-byte controller status request
        // carries 36.
        EXPECT_EQ(c.size - 20, word(4));
        EXPECT_EQ(0u, word(8));
        EXPECT_EQ(60u, word(12));
        EXPECT_EQ(0, b[16] | b[17] << 8);
        // Nothing is written past the request.
        for (std::size_t i = c.size; i < buffer.size(); ++i) ASSERT_EQ(0, buffer[i]) << i;
    }
}

// The values sit just outside the limits: 19 is one byte short of a header, and 65537 is one above
// 65536. The buffer has 70000 bytes, so its own size is no reason for a refusal. The empty request
// list shows that the wrappers check their arguments before they call the driver.
TEST_F(OneAdapter, CallerSizesOutsideTheLimitsAreRefusedWithoutARequest) {
    std::vector<std::uint8_t> buffer(70000, 0);
    EXPECT_EQ(-1, CsmiSasGetRaidConfig(h, 19, buffer.data()));
    EXPECT_EQ(-1, CsmiSasGetLocation(h, 0, buffer.data()));
    EXPECT_EQ(-1, CsmiSasGetRaidConfig(h, 65537, buffer.data()));
    EXPECT_EQ(-1, CsmiSasGetLocation(h, 24508, nullptr));
    EXPECT_TRUE(csmisim::requests().empty());
}

// A failed ioctl and a nonzero CSMI return code both become -1, whatever the code was (1 and 3
// here). A nonzero connection status of a pass-through becomes -2, so callers can tell a refused
// request from a device that could not be reached.
TEST_F(OneAdapter, FailuresGiveMinusOneOrMinusTwo) {
    struct Case {
        const char* point;
        int rc;
        std::function<int()> call;
        int expected;
    };
    CsmiControllerStatusBuffer status{};
    CsmiSmpPassThruBuffer smp{};
    // Exactly one request with 8 data bytes: the wrapper reads the 8 stored at offset 88 and sends
    // 364 + 8 = 372 bytes.
    std::vector<std::uint8_t> ssp(364 + 8, 0);
    const std::uint32_t eight = 8;
    std::memcpy(ssp.data() + 88, &eight, 4);
    const Case cases[] = {
        {"csmi.ioctl[0xcc770003]", -1, [&] { return CsmiSasGetControllerStatus(h, &status); }, -1},
        {"csmi.returnCode[0xcc770003]", 1, [&] { return CsmiSasGetControllerStatus(h, &status); }, -1},
        {"csmi.returnCode[0xcc770017]", 3, [&] { return CsmiSasSmpPassThru(h, &smp); }, -1},
        {"csmi.connectionStatus[0xcc770017]", 2, [&] { return CsmiSasSmpPassThru(h, &smp); }, -2},
        {"csmi.connectionStatus[0xcc770018]", 2,
         [&] { return CsmiSasSspPassThru(h, nullptr, reinterpret_cast<CsmiSspPassThruBuffer*>(ssp.data())); },
         -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        vrksim::Fault f;
        f.rc = c.rc;
        vrksim::setFault(c.point, f);
        EXPECT_EQ(c.expected, c.call());
        // The first two rows hit the same ioctl code, so a fault that stayed set would hide which
        // one caused the result.
        vrksim::clearFault(c.point);
    }
    EXPECT_EQ(0, CsmiSasGetControllerStatus(h, &status)) << "the faults are gone";
}

// Requests sent to the simulator by hand: each header fault is refused.
TEST_F(OneAdapter, TheSimulatorRefusesBadHeaders) {
    // The rows differ from "good" in one respect each. 36 is the 56-byte status request without
    // its header. In the last row, 100 bytes after the fixed 36 are not a whole number of 136-byte
    // entries.
    struct Case {
        const char* name;
        std::uint32_t code, controller, length, timeout, returnCode;
        std::uint16_t direction;
        const char* result;
    } cases[] = {
        {"good", 0xCC770003, 0, 36, 60, 0, 0, "ok"},
        {"length", 0xCC770003, 0, 40, 60, 0, 0, "badLength"},
        {"time-out", 0xCC770003, 0, 36, 30, 0, 0, "badTimeout"},
        {"return code", 0xCC770003, 0, 36, 60, 5, 0, "badReturnCode"},
        {"direction", 0xCC770003, 0, 36, 60, 0, 1, "badDirection"},
        {"controller", 0xCC770003, 7, 36, 60, 0, 0, "unknownController"},
        {"code", 0xCC770099, 0, 36, 60, 0, 0, "unknownCode"},
        {"RAID configuration entries", 0xCC77000B, 0, 36 + 100, 60, 0, 0, "badLength"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        csmisim::clearRequests();
        std::vector<std::uint8_t> b(512, 0);
        // The header's order differs from the table's: here the return code comes before the
        // time-out. Direct initialisation would accept swapped values without complaint, so keep
        // the two orders apart when adding rows.
        CsmiHeader header{c.controller, c.length, c.returnCode, c.timeout, c.direction, {0, 0}};
        std::memcpy(b.data(), &header, sizeof header);
        const int rc = VRK::sys::ioctlDevice(h->iFd, c.code, b.data());
        // The call goes straight to the device, since the wrappers fill in the header themselves
        // and could not send a bad one.
        EXPECT_EQ(std::string(c.result) == "ok" ? 0 : -1, rc);
        ASSERT_EQ(1u, csmisim::requests().size());
        EXPECT_EQ(c.result, csmisim::requests()[0].result);
    }
}

// The standard server's adapters, as bytes at their places in the answers.
class StandardServerBytes : public ::testing::Test {
protected:
    // This fixture does not derive from CsmiFixture, so it has to clear the global pairs and the
    // enumeration position itself, before and after each test.
    void SetUp() override {
        mapper.clear();
        SasResetEnumeration();
    }
    void TearDown() override {
        mapper.clear();
        SasResetEnumeration();
    }
    vrksim::TempServer s{std::string(VRK_SOURCE_DIR) + "/sim/servers/standard"};
};

// The SAS (01h 07h) and SCSI (01h 00h) functions, each once; the RAID
// function 03:00.0 (01h 04h) and the SATA ones do not count.  Without a PCI
// list the count is 0, and the library writes no line for it.
TEST_F(StandardServerBytes, HostCountReadsTheListedFunctionsAndLogsNothing) {
    LogCapture log;
    EXPECT_EQ(2, GetSasHostCount());
    s.remove("opt/qze/qze-vrk/pcilist.txt");
    // The second call gives 0 in the same process, so the count is read again on each call and not
    // kept from the first.
    EXPECT_EQ(0, GetSasHostCount());
    EXPECT_EQ(0u, log.countFromSource("VRKSASHBA")) << log.dump();
}

TEST_F(StandardServerBytes, DriverAndControllerAnswers) {
    EXPECT_EQ(2, GetSasHostCount());
    SasHandle* h = nullptr;
    int index = -1;
    // A null previous handle starts the walk, and passing a handle gives the one after it. The
    // last argument is the host count.
    ASSERT_EQ(0, SasGetNextHba(nullptr, &h, &index, 2));
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(0, index);

    std::vector<std::uint8_t> driver(196, 0);
    ASSERT_EQ(0, CsmiSasGetDriverInfo(h, reinterpret_cast<CsmiDriverInfoBuffer*>(driver.data())));
    EXPECT_EQ(0, std::memcmp(driver.data() + 20, "qzsas\0", 6));
    // Four 16-bit values, low byte first: 2, 10, 0, 1, for revision 2.10.0.1.
    const std::uint8_t driverRevision[] = {2, 0, 10, 0, 0, 0, 1, 0};
    EXPECT_EQ(0, std::memcmp(driver.data() + 182, driverRevision, sizeof driverRevision));

    std::vector<std::uint8_t> config(200, 0);
    ASSERT_EQ(0, CsmiSasGetControllerConfig(h, reinterpret_cast<CsmiControllerConfigBuffer*>(config.data())));
    // Two 16-bit values, low byte first: 0x1EF7 is stored as F7 1E and 0x3040 as 40 30.
    const std::uint8_t boardId[] = {0xF7, 0x1E, 0x40, 0x30};
    EXPECT_EQ(0, std::memcmp(config.data() + 32, boardId, 4));
    EXPECT_EQ(3, config[39]) << "PCI bus type";
    EXPECT_EQ(0x07, config[40]);
    EXPECT_EQ(0x00, config[41]);
    EXPECT_EQ(0x00, config[42]);
    EXPECT_EQ(0, std::memcmp(config.data() + 72, "QZ2S7H0042\0", 11));
    // Eight 16-bit values, low byte first: 2, 5, 14, 0 for the firmware, then 7, 31, 0, 4 for the
    // BIOS.
    const std::uint8_t firmware[] = {2, 0, 5, 0, 14, 0, 0, 0, 7, 0, 31, 0, 0, 0, 4, 0};
    EXPECT_EQ(0, std::memcmp(config.data() + 154, firmware, sizeof firmware));

    std::vector<std::uint8_t> status(56, 0);
    ASSERT_EQ(0, CsmiSasGetControllerStatus(h, reinterpret_cast<CsmiControllerStatusBuffer*>(status.data())));
    EXPECT_EQ(1, status[20]);

    SasHostInfo info{};
    info.uControllerNumber = 0;
    ASSERT_EQ(0, VRK::sys::ioctlDevice(+h->iFd, SAS_HOST_INFO_IOCTL, &info));
    // The unary plus makes a plain value of the field, so the macro binds its reference to a copy
    // and not to the struct member.
    EXPECT_EQ(4, +info.usHostNumber);

    SasHandle* second = nullptr;
    ASSERT_EQ(0, SasGetNextHba(h, &second, &index, 2));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, index);
    // The buffer still holds the first adapter's answer, so a different board ID proves that it
    // was written again.
    ASSERT_EQ(
        0, CsmiSasGetControllerConfig(second, reinterpret_cast<CsmiControllerConfigBuffer*>(config.data())));
    const std::uint8_t secondBoard[] = {0xF7, 0x1E, 0x41, 0x00};
    EXPECT_EQ(0, std::memcmp(config.data() + 32, secondBoard, 4));
    EXPECT_EQ(0x08, config[40]);
    SasHandle* none = nullptr;
    // The end of the walk is not an error: the call returns 0 and leaves a null handle, so callers
    // must test the handle and not the result.
    EXPECT_EQ(0, SasGetNextHba(second, &none, &index, 2));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(0, GetPciSlotNumber(0, 7, 0, 0)) << "embedded";
    EXPECT_EQ(0xFF, GetPciSlotNumber(0, 0x42, 0, 0)) << "not in the inventory";
    // Nothing in this fixture collects handles, so the test closes both itself.
    CloseSasHandle(h);
    CloseSasHandle(second);
}

// The pointer starts as a non-null marker, so the checks show that SasGetMemory really stored a
// block, or null for the refused size of -1. SasFreeMemory accepts null and returns null, which
// lets a caller assign the result back to its pointer.
TEST(CsmiMemory, ZeroFilledBlocksAndFree) {
    void* p = reinterpret_cast<void*>(1);
    ASSERT_EQ(0, SasGetMemory(427, &p));
    ASSERT_NE(nullptr, p);
    for (int i = 0; i < 427; ++i) ASSERT_EQ(0, static_cast<unsigned char*>(p)[i]);
    EXPECT_EQ(nullptr, SasFreeMemory(p));
    EXPECT_EQ(nullptr, SasFreeMemory(nullptr));
    EXPECT_EQ(-1, SasGetMemory(-1, &p));
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(0, CloseSasHandle(nullptr));
}

}  // namespace

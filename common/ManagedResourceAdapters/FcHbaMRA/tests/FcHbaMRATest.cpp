// The Fibre Channel data layer over the HBA API and adapter-access
// stand-ins: reading the adapters, refreshing them, the PCI look-up, the
// library's release and the bounds of the fixed-size fields.
#include <algorithm>
#include <cstring>

#include "FcHbaFixture.h"

using namespace fctest;

namespace {

class FcHbaMRATest : public FcHbaFixture {};

// Compares the whole structure, so a location with even one differing byte does not count as null.
bool isNull(const physloc_t& l) { return std::memcmp(&l, &BMC_physloc_NULL, sizeof l) == 0; }

TEST_F(FcHbaMRATest, TheStandardServersCardReadsAsTwoAdaptersOfOneSerialNumber) {
    // Declared outside the block so that the adapters outlive their reader. The checks below thus
    // run on adapters whose reader is gone, and the reader's own dxtor() line is already in the
    // log.
    Read r;
    {
        FcHbaMRA reader(logger);
        r = readAll(reader);
    }
    ASSERT_EQ(2u, r.adapters.size());
    EXPECT_EQ((std::vector<FcHbaAdapterStatusEnum>{FC_HBA_ADAPTER_OK, FC_HBA_ADAPTER_OK}), r.statuses);
    struct Expected {
        const char* name;
        const char* nodeWWN;
        unsigned function;
        const char* portWWN;
        const char* osDevice;
    } expected[] = {
        {"corvane-cfc-0", "20000A524B1047A0", 0, "10:00:0A:52:4B:10:47:A0", "vmhba2"},
        {"corvane-cfc-1", "20000A524B1047A1", 1, "10:00:0A:52:4B:10:47:A1", "vmhba3"},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const FcHbaAdapter& a = *r.adapters[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(i, a.getAdapterIndex());
        EXPECT_EQ(e.name, a.getName());
        EXPECT_EQ("CVS16M2A0471", a.getSerialNumber());  // trailing blanks cut
        EXPECT_EQ("Corvane CFC-16 Mk2 16Gb Dual-Port Fibre Channel HBA", a.getModelDescription());
        EXPECT_EQ("Corvane Storage", a.getManufacturer());
        EXPECT_EQ("CFC-16 Mk2", a.getModel());
        EXPECT_EQ("0000000C", a.getHardwareVersion());
        EXPECT_EQ("11.2.156.0", a.getDriverVersion());
        EXPECT_EQ("3.09", a.getOptionROMVersion());
        EXPECT_EQ("2.10A4", a.getFWVersion());
        EXPECT_EQ("CFC-16 Mk2 FV2.10A4 DV11.2.156.0", a.getNodeSymbolicName());
        // The node name is written as 16 hex digits without separators, while the port name below
        // has colons between its bytes.
        EXPECT_EQ(e.nodeWWN, a.nodeWWNtoString());
        EXPECT_EQ(1u, a.getNumberOfPorts());
        pcidev_t pci{};
        ASSERT_EQ(0, a.getPCIInfo(pci));
        EXPECT_EQ(0u, pci.segment);
        EXPECT_EQ(5u, pci.bus);
        EXPECT_EQ(0u, pci.device);
        EXPECT_EQ(e.function, pci.function);
        EXPECT_EQ("2", a.getPCISlot());
        EXPECT_EQ(0x85, a.getPhysloc().byte[0]);
        ASSERT_EQ(1u, a.ports.size());
        const FcHbaPort& p = a.ports[0];
        EXPECT_EQ(0, p.getPortNumber());
        EXPECT_EQ(e.portWWN, p.portWWNtoString());
        EXPECT_EQ(e.osDevice, p.getOSDeviceName());
        EXPECT_EQ(HBA_PORTSTATE_ONLINE, p.getPortState());
        EXPECT_EQ(0x10u, p.getPortSpeed());
        EXPECT_EQ(0x1au, p.getPortSupportedSpeed());
        EXPECT_EQ(2048u, p.getPortMaxFrameSize());
        EXPECT_EQ(0, p.getDumpedFrames());  // -1: not kept by the adapter
        EXPECT_EQ(86400, p.getSecondsSinceLastReset());
    }
    EXPECT_EQ(1, r.adapters[0]->ports[0].getNOSCount());
    EXPECT_EQ(5, r.adapters[0]->ports[0].getInvalidTxWordCount());

    // The second argument is the logger's name. Reader, adapter and port each append their own
    // part to the name they were given, so a line tells which level wrote it.
    EXPECT_TRUE(capture.contains("ctor()", "Test:FcHbaMRA"));
    EXPECT_TRUE(capture.contains("HBA API Library version is 2"));
    EXPECT_TRUE(capture.contains("Calling HBA_LoadLibrary()..."));
    EXPECT_TRUE(capture.contains("Found 2 Adapters"));
    EXPECT_TRUE(capture.contains("updateAll adapterName is corvane-cfc-0, hba_handle is 0x",
                                 "Test:FcHbaMRA:FcHbaAdapter"));
    EXPECT_TRUE(capture.contains("tolvi access success: ", "Test:FcHbaMRA:FcHbaAdapter"));
    EXPECT_TRUE(capture.contains("cxtor()", "Test:FcHbaMRA:FcHbaAdapter:FcHbaPort"));
    EXPECT_TRUE(capture.contains("dxtor()", "Test:FcHbaMRA"));
}

TEST_F(FcHbaMRATest, NoLibraryOrNoAdapterYieldsNullWithStatusZero) {
    struct Case {
        const char* name;
        bool libraryFails;
        json list;
    } cases[] = {
        {"library does not load", true,
         json::array({adapter("a", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")})})},
        {"no adapter", false, json::array()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The load fault set for the first case stays active until cleared and would otherwise
        // make the second case fail at the load as well. The call records are kept on purpose, as
        // the free is counted over both cases.
        vrksim::clearFaults();
        capture.clear();
        adapters(c.list);
        if (c.libraryFails) fault("hbaapi.HBA_LoadLibrary");
        FcHbaMRA reader(logger);
        // Starts with a value other than the expected one, so the check for OK proves that
        // getFirstData wrote the status even though it returned null.
        FcHbaAdapterStatusEnum status = FC_HBA_ADAPTER_NO_MEMORY;
        EXPECT_EQ(nullptr, reader.getFirstData(status));
        EXPECT_EQ(FC_HBA_ADAPTER_OK, status);
        EXPECT_EQ(c.libraryFails, capture.contains("Could not load HBA library"));
    }
    EXPECT_EQ(1u, calls("hbaapi.HBA_FreeLibrary")) << "only the load that succeeded is freed";
    EXPECT_EQ(0, vrksim::balance("hbaapi.library"));
}

TEST_F(FcHbaMRATest, AFirstRefreshFailingAtTheAttributesStillGivesTheAdapter) {
    adapters(json::array({adapter("a0", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")}),
                          adapter("a1", "0000:05:00.1", 2, {port("10:00:00:00:00:00:00:02")})}));
    // The index limits the fault to the second adapter, so a0 shows that a neighbour's failure
    // does not affect it.
    fault("hbaapi.HBA_GetAdapterAttributes[1]");
    FcHbaMRA reader(logger);
    const Read r = readAll(reader);
    ASSERT_EQ(2u, r.adapters.size());
    EXPECT_EQ((std::vector<FcHbaAdapterStatusEnum>{FC_HBA_ADAPTER_OK, FC_HBA_ADAPTER_HBA_CALL_FAILED}),
              r.statuses);
    EXPECT_EQ(FC_HBA_ADAPTER_HBA_CALL_FAILED, r.last) << "the end keeps the last adapter's status";

    const FcHbaAdapter& a = *r.adapters[1];
    EXPECT_EQ("a1", a.getName());
    // These are the texts an adapter starts with. Since its first attribute read failed, nothing
    // has replaced them; only the name, which is fetched earlier, is known.
    for (const std::string& text : {a.getManufacturer(), a.getSerialNumber(), a.getModel(),
                                    a.getModelDescription(), a.getNodeSymbolicName(), a.getHardwareVersion(),
                                    a.getDriverVersion(), a.getOptionROMVersion(), a.getFWVersion()})
        EXPECT_EQ("Undefined", text);
    EXPECT_EQ("0000000000000000", a.nodeWWNtoString());
    EXPECT_TRUE(a.ports.empty());
    EXPECT_EQ(0u, a.getNumberOfPorts());
    EXPECT_TRUE(capture.contains("HBA_GetAdapterAttributes() a1 Failed()"));
    pcidev_t pci{};
    EXPECT_EQ(0, a.getPCIInfo(pci)) << "the PCI look-up runs after a failed attribute read";
    EXPECT_EQ(1u, pci.function);
}

TEST_F(FcHbaMRATest, NameAndOpenFailuresStopTheRefreshEarly) {
    adapters(json::array({adapter("a0", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")})}));
    FcHbaMRA reader(logger);
    FcHbaAdapterStatusEnum status;
    // The first read succeeds, so the adapter holds good data that the failing refreshes below
    // could damage.
    std::unique_ptr<FcHbaAdapter> a(reader.getFirstData(status));
    ASSERT_TRUE(a);
    const std::string serial = a->getSerialNumber();

    struct Case {
        const char* point;
        const char* logged;
        std::vector<std::string> calls;
    } cases[] = {
        {"hbaapi.HBA_GetAdapterName", "HBA_GetAdapterName() Failed()", {"hbaapi.HBA_GetAdapterName"}},
        {"hbaapi.HBA_OpenAdapter",
         "HBA_OpenAdapter() a0 Failed()",
         {"hbaapi.HBA_GetAdapterName", "hbaapi.HBA_OpenAdapter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // The server now reports a different serial number. If a failing refresh went on to read
        // the attributes, the adapter would show "changed" instead of the old value.
        vrksim::set("fc.adapters.0.serialNumber", "changed");
        faultOnce(c.point);
        // Cleared just before the refresh, so that sequence() holds this refresh's calls and
        // nothing from the first read or the previous case.
        vrksim::clearCalls();
        capture.clear();
        // The refresh goes through the reader here, whereas other tests call updateAll on the
        // adapter; 1 means that it failed.
        EXPECT_EQ(1, reader.getAdapterData(a.get()));
        EXPECT_EQ(c.calls, sequence()) << "nothing opened or closed beyond these";
        EXPECT_TRUE(capture.contains(c.logged));
        EXPECT_EQ(serial, a->getSerialNumber());
        EXPECT_EQ(1u, a->ports.size());
    }
}

TEST_F(FcHbaMRATest, AFailedAttributeReadKeepsTheOldData) {
    adapters(json::array({adapter("a0", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")})}));
    FcHbaMRA reader(logger);
    FcHbaAdapterStatusEnum status;
    std::unique_ptr<FcHbaAdapter> a(reader.getFirstData(status));
    ASSERT_TRUE(a);
    vrksim::set("fc.adapters.0.serialNumber", "changed");
    // Both the serial number and the port list change at the server, so the failed refresh can be
    // seen to keep the two together and not mix old attributes with new ports.
    vrksim::set("fc.adapters.0.ports", json::array());
    faultOnce("hbaapi.HBA_GetAdapterAttributes");
    vrksim::clearCalls();
    EXPECT_EQ(1, a->updateAll());
    EXPECT_EQ("CVS-a0", a->getSerialNumber());
    EXPECT_EQ(1u, a->getNumberOfPorts());
    ASSERT_EQ(1u, a->ports.size());
    // The open had succeeded before the attributes failed, so the handle must still be closed.
    // After a failed open there is nothing to close, as the previous test shows.
    EXPECT_EQ(1u, calls("hbaapi.HBA_CloseAdapter"));

    // The fault was good for one call only. This refresh gets through and replaces the old data,
    // including the port list, which becomes empty.
    EXPECT_EQ(0, a->updateAll());
    EXPECT_EQ("changed", a->getSerialNumber());
    EXPECT_TRUE(a->ports.empty());
}

// A serial number of blanks only reads as none, at the first read and at a
// refresh; one with a character besides blanks is only cleaned.
TEST_F(FcHbaMRATest, ASerialNumberOfBlanksOnlyReadsAsNone) {
    adapters(json::array({adapter("a0", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")})}));
    // cleanStr alone would leave one character of a blank field, as it does not cut the first:
    // eight blanks would become one. The adapter goes further and reads such a field as empty. In
    // the last case the two leading blanks fold into one and the trailing ones are cut, giving "
    // CVS 1".
    const struct {
        const char* reported;
        const char* read;
    } cases[] = {{"        ", ""}, {" ", ""}, {"\t", ""}, {" \t \r", ""}, {"", ""}, {"  CVS 1  ", " CVS 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.reported + "\"");
        vrksim::set("fc.adapters.0.serialNumber", c.reported);
        FcHbaMRA reader(logger);
        FcHbaAdapterStatusEnum status;
        std::unique_ptr<FcHbaAdapter> a(reader.getFirstData(status));
        ASSERT_TRUE(a);
        EXPECT_EQ(c.read, a->getSerialNumber());
        // Passing through a real serial number first ensures that the final check sees a newly
        // read value, not one left over from the first read.
        vrksim::set("fc.adapters.0.serialNumber", "CVS-a0");
        ASSERT_EQ(0, a->updateAll());
        EXPECT_EQ("CVS-a0", a->getSerialNumber());
        vrksim::set("fc.adapters.0.serialNumber", c.reported);
        ASSERT_EQ(0, a->updateAll());
        EXPECT_EQ(c.read, a->getSerialNumber()) << "at a refresh";
    }
}

TEST_F(FcHbaMRATest, OnePortFailingIsLeftOutAndTheOtherKeepsItsNumber) {
    adapters(json::array({adapter("a0", "0000:05:00.0", 1,
                                  {port("10:00:00:00:00:00:00:01"), port("10:00:00:00:00:00:00:02", 6)})}));
    // The index here selects the port, not the adapter, so port 0 fails and port 1 is read
    // normally.
    fault("hbaapi.HBA_GetAdapterPortAttributes[0]");
    FcHbaMRA reader(logger);
    FcHbaAdapterStatusEnum status;
    std::unique_ptr<FcHbaAdapter> a(reader.getFirstData(status));
    ASSERT_TRUE(a);
    EXPECT_EQ(FC_HBA_ADAPTER_HBA_CALL_FAILED, status);
    // This is the count the adapter reports, not the number of entries in ports. With port 0 left
    // out, ports[0] holds port number 1, so code must use getPortNumber() and not the position in
    // the list.
    EXPECT_EQ(2u, a->getNumberOfPorts());
    ASSERT_EQ(1u, a->ports.size());
    EXPECT_EQ(1, a->ports[0].getPortNumber());
    EXPECT_EQ("10:00:00:00:00:00:00:02", a->ports[0].portWWNtoString());
    EXPECT_EQ(HBA_PORTSTATE_LINKDOWN, a->ports[0].getPortState());
    EXPECT_TRUE(capture.contains("HBA_GetAdapterPortAttributes() a0 Failed()"));
}

TEST_F(FcHbaMRATest, AStatisticsFailureListsThePortWithZeroCounters) {
    adapters(json::array({adapter("a0", "0000:05:00.0", 1,
                                  {port("10:00:00:00:00:00:00:01"), port("10:00:00:00:00:00:00:02")})}));
    // Port 1 has valid attributes but no statistics. It stays in the list with its counters at
    // their initial 0, while the adapter's status still reports the failed call.
    fault("hbaapi.HBA_GetPortStatistics[1]");
    FcHbaMRA reader(logger);
    FcHbaAdapterStatusEnum status;
    std::unique_ptr<FcHbaAdapter> a(reader.getFirstData(status));
    ASSERT_TRUE(a);
    EXPECT_EQ(FC_HBA_ADAPTER_HBA_CALL_FAILED, status);
    ASSERT_EQ(2u, a->ports.size());
    EXPECT_EQ(10, a->ports[0].getTxFrames());
    EXPECT_EQ(3, a->ports[0].getInvalidCRCCount());
    EXPECT_EQ(0, a->ports[1].getTxFrames());
    EXPECT_EQ(0, a->ports[1].getInvalidCRCCount());
    EXPECT_TRUE(capture.contains("HBA_GetPortStatistics() a0 Failed()"));
}

TEST_F(FcHbaMRATest, TheAddressLookUpIsRetriedUntilItSucceedsAndThenNeverRepeated) {
    // The address is in hex: bus 0d is 13, device 0b is 11, and segment 00ff is 255, which is read
    // as 0. The handle 0x1234 is 4660 in decimal, the form in which the look-up's record shows it.
    adapters(json::array({adapter("a0", "00ff:0d:0b.2", 0x1234, {port("10:00:00:00:00:00:00:01")})}));
    vrksim::Fault f;
    // The fault is built by hand because it has to carry a message, which the fixture's faultOnce
    // cannot pass on.
    f.mode = vrksim::Fault::Mode::Once;
    f.data = json{{"message", "vendor library busy"}};
    vrksim::setFault("tolvi.getTolviPCIInfo", f);
    FcHbaMRA reader(logger);
    FcHbaAdapterStatusEnum status;
    std::unique_ptr<FcHbaAdapter> a(reader.getFirstData(status));
    ASSERT_TRUE(a);
    EXPECT_EQ(FC_HBA_ADAPTER_OK, status) << "the look-up does not count as an HBA call";
    EXPECT_TRUE(capture.contains("tolvi access failed: vendor library busy"));
    // Filled with sevens so that a failing getPCIInfo can be seen to leave the caller's structure
    // alone.
    pcidev_t pci{7, 7, 7, 7};
    EXPECT_EQ(1, a->getPCIInfo(pci));
    EXPECT_EQ(7u, pci.bus) << "untouched";
    EXPECT_EQ("-1", a->getPCISlot());
    EXPECT_TRUE(isNull(a->getPhysloc()));

    // The earlier failure is not remembered as final: this refresh looks the address up again and
    // now succeeds.
    EXPECT_EQ(0, a->updateAll());
    ASSERT_EQ(0, a->getPCIInfo(pci));
    EXPECT_EQ(0u, pci.segment);  // 255: none
    EXPECT_EQ(13u, pci.bus);
    EXPECT_EQ(11u, pci.device);
    EXPECT_EQ(2u, pci.function);
    const auto lookups = vrksim::calls("tolvi.getTolviPCIInfo");
    // One look-up is the failed one from the first read, the other the successful retry.
    ASSERT_EQ(2u, lookups.size());
    EXPECT_EQ(std::string(kLibrary) + " 4660", lookups[1].args) << "the low 16 bits of the handle";

    // From here on the address is known. A third refresh must neither ask for the library path nor
    // repeat the look-up, yet it still loads the slot information, as the log line shows.
    vrksim::clearCalls();
    capture.clear();
    EXPECT_EQ(0, a->updateAll());
    EXPECT_EQ(0u, calls("tolvi.getTolviPCIInfo"));
    EXPECT_EQ(0u, calls("hbaapi.HBA_GetLibraryPath"));
    EXPECT_TRUE(capture.contains("loadPCISlotInfo for adapterNumber 0, adaptername a0"));
}

TEST_F(FcHbaMRATest, ANullLibraryPathIsAFailedAccessWithoutAnAccessCall) {
    json list = json::array({adapter("a0", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")}),
                             adapter("a1", "0000:05:00.1", 2, {port("10:00:00:00:00:00:00:02")})});
    // The two adapters lack a path for different reasons: a1 has none in its description, while
    // a0's call is made to fail below. Both must end the same way.
    list[1].erase("libraryPath");
    adapters(list);
    fault("hbaapi.HBA_GetLibraryPath[0]");
    FcHbaMRA reader(logger);
    const Read r = readAll(reader);
    ASSERT_EQ(2u, r.adapters.size());
    for (const auto& a : r.adapters) {
        EXPECT_TRUE(isNull(a->getPhysloc()));
        EXPECT_EQ("-1", a->getPCISlot());
        pcidev_t pci{};
        EXPECT_EQ(1, a->getPCIInfo(pci));
    }
    // One message for each adapter. The text after the colon is not checked, since no access
    // library was called that could have supplied one.
    EXPECT_EQ(2u, capture.count("tolvi access failed: "));
    EXPECT_EQ(0u, calls("tolvi.getTolviPCIInfo"));
}

TEST_F(FcHbaMRATest, TheLibraryIsFreedOnceWhenItsLastUserGoes) {
    adapters(json::array({adapter("a0", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")}),
                          adapter("a1", "0000:05:00.1", 2, {port("10:00:00:00:00:00:00:02")}),
                          adapter("a2", "0000:06:00.0", 3, {port("10:00:00:00:00:00:00:03")})}));
    // Held by pointer so that the reader can be destroyed at a chosen moment, before the adapters
    // it returned.
    auto reader = std::make_unique<FcHbaMRA>(logger);
    Read r = readAll(*reader);
    ASSERT_EQ(3u, r.adapters.size());
    reader.reset();
    EXPECT_EQ(0u, calls("hbaapi.HBA_FreeLibrary")) << "the adapters still use the library";

    // A second reader while the adapters live sees them.
    {
        FcHbaMRA again(logger);
        Read second = readAll(again);
        EXPECT_EQ(3u, second.adapters.size());
        // An adapter from the destroyed reader is refreshed while a second reader and its adapters
        // use the same library.
        EXPECT_EQ(0, r.adapters[2]->updateAll());
    }
    // The second reader joined the library that was already loaded. Its end, together with that of
    // its adapters, freed nothing because the first three adapters were still alive.
    EXPECT_EQ(1u, calls("hbaapi.HBA_LoadLibrary"));
    EXPECT_EQ(0u, calls("hbaapi.HBA_FreeLibrary"));

    // Destroying these adapters removes the last users, and only then is the library freed, once.
    r.adapters.clear();
    EXPECT_EQ(1u, calls("hbaapi.HBA_FreeLibrary"));
    EXPECT_EQ(1u, capture.count("Calling HBA_FreeLibrary()..."));
    EXPECT_EQ(0, vrksim::balance("hbaapi.library"));
    EXPECT_EQ("hbaapi.HBA_FreeLibrary", sequence().back()) << "no call after the free";

    // A reader that finds the library unloaded loads it anew.
    FcHbaMRA later(logger);
    // The returned adapters are temporaries that are gone at the end of this statement, while the
    // reader itself keeps the library loaded.
    EXPECT_EQ(3u, readAll(later).adapters.size());
    EXPECT_EQ(2u, calls("hbaapi.HBA_LoadLibrary"));
}

TEST_F(FcHbaMRATest, FieldsWithoutTerminatorsAreReadWithinTheirSizes) {
    // Longer than the 1024 characters that the name field holds. The path below has 15 + 300 = 315
    // characters against a field of 256.
    const std::string longName(1100, 'n');
    const std::string longPath = "/usr/lib/qzhba/" + std::string(300, 'p');
    json a = adapter(longName, "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")});
    a["libraryPath"] = longPath;
    const char* texts[] = {"manufacturer",     "serialNumber",    "model",         "modelDescription",
                           "nodeSymbolicName", "hardwareVersion", "driverVersion", "optionROMVersion",
                           "firmwareVersion",  "driverName"};
    // The field's own name comes after 300 x's, beyond the largest of these fields, so a value
    // read within its size consists of x's alone.
    for (const char* t : texts) a[t] = std::string(300, 'x') + t;
    a["unterminated"] = json::array({"name", "libraryPath"});
    for (const char* t : texts) a["unterminated"].push_back(t);
    a["ports"][0]["symbolicName"] = std::string(300, 's');
    a["ports"][0]["osDeviceName"] = std::string(300, 'o');
    a["ports"][0]["unterminated"] = json::array({"symbolicName", "osDeviceName"});
    adapters(json::array({a}));

    FcHbaMRA reader(logger);
    FcHbaAdapterStatusEnum status;
    // From here on this variable hides the adapter() helper, so further descriptions have to be
    // built above this line.
    std::unique_ptr<FcHbaAdapter> adapter(reader.getFirstData(status));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(FC_HBA_ADAPTER_OK, status) << "the full-length name opens the adapter";
    EXPECT_EQ(std::string(1024, 'n'), adapter->getName());
    // The sizes differ by field: manufacturer and serial number stop at 64 characters, model and
    // firmware version at 256.
    EXPECT_EQ(std::string(64, 'x'), adapter->getManufacturer());
    EXPECT_EQ(std::string(64, 'x'), adapter->getSerialNumber());
    EXPECT_EQ(std::string(256, 'x'), adapter->getModel());
    EXPECT_EQ(std::string(256, 'x'), adapter->getFWVersion());
    ASSERT_EQ(1u, adapter->ports.size());
    EXPECT_EQ(std::string(256, 's'), adapter->ports[0].getSymbolicName());
    EXPECT_EQ(std::string(256, 'o'), adapter->ports[0].getOSDeviceName());

    // The whole 256-byte path reaches the access library, whose message for
    // an unknown path fills its buffer.
    const auto lookups = vrksim::calls("tolvi.getTolviPCIInfo");
    ASSERT_EQ(1u, lookups.size());
    // The record joins path and handle with a blank, so the 256 path characters are followed by "
    // 1".
    EXPECT_EQ(longPath.substr(0, 256) + " 1", lookups[0].args);
    const auto lines = capture.lines();
    const auto failed = std::find_if(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.text.rfind("tolvi access failed: ", 0) == 0;
    });
    ASSERT_NE(lines.end(), failed);
    // The prefix has 21 characters and 255 characters of message follow, 276 in all. A longer line
    // would mean that the read ran past the end of the message.
    EXPECT_EQ(std::string("tolvi access failed: ").size() + 255, failed->text.size());
}

}  // namespace

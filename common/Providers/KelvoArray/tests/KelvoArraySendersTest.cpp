// The six alert senders, each driven directly: the catalogue's event, the
// element fields and variable properties on the delivered indication, the
// trap handed to the management processor (every binding as packed bytes)
// and its "IndicationOIDs", the events that send nothing, and a failing
// hand-off or delivery.
#include <gtest/gtest.h>

#include <optional>

#include "EnterpriseOid.h"
#include "InstanceProperties.h"
#include "LogCapture.h"
#include "PluginSession.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "TrapBytes.h"
#include "VRKUtil.h"
#include "VRK_KelvoArrayCntlrIndication.h"
#include "VRK_KelvoArrayDiskDriveIndication.h"
#include "VRK_KelvoArrayIndication.h"
#include "VRK_KelvoArrayStorageEnclosureIndication.h"
#include "VRK_KelvoArrayStorageEnclosureTempIndication.h"
#include "VRK_KelvoArrayStorageVolumeIndication.h"
#include "WorkerPass.h"

using vrktest::bytesOf;
using vrktest::Properties;
using vrktest::textBytes;

namespace {

using Oid = std::vector<uint32_t>;

// The suffixes in the tests are written relative to the enterprise prefix, so E({0, 3040}) names
// trap 3040. Standard OIDs outside that prefix, such as the host name's, are spelled out in full
// instead.
Oid E(std::initializer_list<uint32_t> suffix) { return VRK::enterpriseOid(suffix); }
std::string text(const Oid& oid) { return smif::oidText(oid); }
// Rounds a text's length up to a multiple of four: "27" gives (2 + 3) / 4 * 4 = 4, five characters
// give 8, and an empty text gives 0. A length that is already a multiple stays as it is, so 12
// characters count as 12 and the closing NUL is not part of the counted value.
uint32_t padded(const std::string& s) { return static_cast<uint32_t>((s.size() + 3) / 4 * 4); }

// One binding as the management processor receives it.
struct Binding {
    uint32_t type;
    Oid oid;
    std::vector<unsigned char> value;
};
// Type 2 marks an integer and type 4, below, a text. The value is kept as raw bytes in both cases,
// so a wrong width or wrong padding shows up as a difference and not only a wrong number.
Binding integer(Oid oid, uint32_t value) { return {2, std::move(oid), bytesOf(value)}; }
Binding octets(Oid oid, const std::string& s) { return {4, std::move(oid), textBytes(s, padded(s))}; }

class Senders : public ::testing::Test {
protected:
    // The senders are built from a logger and a namespace alone, so the session's broker has to be
    // set on VRKUtil before the first send. The recorded traps are reached through free functions
    // rather than the fixture, so they are cleared here to keep an earlier test's traps out of
    // this one's counts.
    void SetUp() override {
        VRK::VRKUtil::setBroker(s.broker());
        smif::clearRecordedTraps();
    }
    // Whatever a sender was given, its class declares what it delivered.
    void TearDown() override { vrktest::expectAlertsDeclared(s.host()); }

    // The indications of `cls` delivered since the last call.
    std::vector<Properties> sent(const std::string& cls) {
        // The session returns its whole list for the class on each call, so this rebuilds all of
        // it and then cuts off what earlier calls already handed out.
        std::vector<Properties> all;
        for (const auto& d : s.indications(cls))
            all.push_back(vrktest::propertiesOf(CmpiCpp::CmpiInstance(d.instance.get())));
        // seen[cls] is 0 for a class not asked about before, so the first call returns everything.
        // With 2 seen and 3 in the list, only the third comes back. The min keeps the start
        // iterator within the list should it ever be shorter than the count.
        std::vector<Properties> fresh(all.begin() + static_cast<long>(std::min(seen[cls], all.size())),
                                      all.end());
        seen[cls] = all.size();
        return fresh;
    }
    // The traps passed since the last call.
    std::vector<smif::RecordedTrap> traps() {
        // Copy first, then clear: each call empties the record, so a test that sends in a loop
        // must call this on every pass or the next pass counts the earlier traps too.
        std::vector<smif::RecordedTrap> all = smif::recordedTraps();
        smif::clearRecordedTraps();
        return all;
    }
    // The common three bindings of trap `number` with `flags`, then `rest`.
    std::vector<Binding> bindings(uint32_t number, uint32_t flags, std::vector<Binding> rest) {
        // Each trap opens with these three in this order: its own number under its own OID, the
        // flags, and the host name under the standard sysName OID. The bindings special to a trap
        // therefore start at index 3, which the tests that index trap.bindings directly rely on.
        std::vector<Binding> all = {integer(E({0, number}), number), integer(E({11, 2, 11, 1}), flags),
                                    octets({1, 3, 6, 1, 2, 1, 1, 5}, s.hostName())};
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }
    // Bindings are compared by position, so their order is part of what is checked.
    static void expectTrap(const smif::RecordedTrap& trap, uint32_t number,
                           const std::vector<Binding>& expected) {
        EXPECT_TRUE(trap.wellFormed);
        EXPECT_EQ(number, trap.specificTrap);
        EXPECT_EQ(expected.size(), trap.recordCount);
        // An ASSERT leaves this helper at once, which keeps the loop below from indexing past a
        // shorter list. It does not end the calling test, which goes on with its next row.
        ASSERT_EQ(expected.size(), trap.bindings.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("binding " + std::to_string(i + 1));
            EXPECT_EQ(expected[i].type, trap.bindings[i].type);
            EXPECT_EQ(text(expected[i].oid), text(trap.bindings[i].oid));
            EXPECT_EQ(expected[i].value.size(), trap.bindings[i].valueLength);
            EXPECT_EQ(expected[i].value, trap.bindings[i].value);
        }
    }
    // "IndicationOIDs" as the property text: the trap OID, two empty
    // entries, then `rest`.
    static std::string oids(uint32_t number, const std::vector<std::string>& rest) {
        // The two empty entries stand in the places of the flags and host name bindings, so later
        // entries line up with the trap's bindings. With rest {a, b} the text is the trap OID
        // followed by ",,,a,b" inside braces.
        std::string t = "{" + text(E({0, number})) + ",,";
        for (const std::string& r : rest) t += "," + r;
        return t + "}";
    }

    vrktest::PluginSession s{"standard", "cimom-kelvoarray", "VRKKelvoArray"};
    Logger logger{"VRKKelvoArray"};
    const CmpiCpp::CmpiContext context;
    // How many indications of each class sent() has already returned. googletest builds a new
    // fixture for each test, so the counts start empty together with the session whose lists they
    // index.
    std::map<std::string, std::size_t> seen;
};

const char controllerClass[] = "VRK_KelvoArrayIndication";

}  // namespace

TEST_F(Senders, ControllerEventsWithTheirCacheAndBatteryTraps) {
    const std::string location = "Kelvo Array Mk5 in Slot 3";
    const std::string cacheSerial = "CSN0A1";
    struct Row {
        int event;
        uint16_t cacheState;
        uint32_t trap, flags;
        std::optional<std::pair<uint32_t, uint32_t>> statusAndCode;  // trap 3038 only
    };
    // Columns are event, cache state, trap, flags, then status and error code. Within events 10
    // and 11 the status stays the same while the cache state picks the code: event 10 gives status
    // 4 with code 4, 1 or 2 for states 4, 25 and 14. Event 8 is the one that uses trap 3040 and
    // carries neither.
    const Row rows[] = {
        {8, 0, 3040, 16, std::nullopt}, {9, 7, 3038, 8, {{3, 2}}},   {10, 4, 3038, 8, {{4, 4}}},
        {10, 25, 3038, 8, {{4, 1}}},    {10, 14, 3038, 8, {{4, 2}}}, {11, 3, 3038, 12, {{5, 12}}},
        {11, 20, 3038, 12, {{5, 29}}},  {12, 9, 3038, 16, {{9, 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("event " + std::to_string(row.event) + " cache state " + std::to_string(row.cacheState));
        VRK::VRK_KelvoArrayIndication(logger, "root/qzx")
            .sendIndication(row.event, 2, row.cacheState, "4.11", location, "QZ", "SER 1", "Kelvo Array Mk5",
                            "ControllerCacheStateChange", 4096, cacheSerial, "//h/root/qzx:X.Name=\"a\"",
                            context);
        const std::vector<Properties> delivered = sent(controllerClass);
        ASSERT_EQ(1u, delivered.size());
        const Properties& p = delivered[0];
        EXPECT_EQ(std::to_string(row.event), p.at("EventID"));
        EXPECT_EQ("//h/root/qzx:X.Name=\"a\"", p.at("AlertingManagedElement"));
        EXPECT_EQ("2", p.at("AlertingElementFormat"));
        // The serial number and firmware version come out as two-entry lists whose second entry is
        // empty, hence the comma before the closing brace.
        EXPECT_EQ("{Kelvo Array Controller:SER 1,}", p.at("HWSerialNumber"));
        EXPECT_EQ("{Kelvo Array Controller:4.11,}", p.at("HWFirmwareVersion"));
        EXPECT_EQ("{ControllerCacheStateChange,4096,CSN0A1}", p.at("VariableValues"));
        EXPECT_EQ("{1,5,1}", p.at("VariableTypes"));
        EXPECT_EQ(std::to_string(row.trap), p.at("TrapID"));
        EXPECT_EQ(std::to_string(row.flags), p.at("tvxHoTrapFlags"));
        // The memory size goes in as 4096 and is reported as 4096 / 1024 = 4, here and in the
        // trap's binding, while VariableValues above keeps the unscaled 4096.
        EXPECT_EQ("4", p.at("tvxDaAccelTotalMemory"));

        // The last OID component is the controller index passed as the second argument, 2 here.
        // The text "27" is not among the arguments; the sender supplies it.
        std::vector<Binding> rest = {
            octets(E({3, 2, 2, 1, 1, 20, 2}), location), octets(E({3, 2, 2, 1, 1, 2, 2}), "27"),
            integer(E({3, 2, 2, 2, 1, 1, 2}), 2), octets(E({3, 2, 2, 2, 1, 11, 2}), cacheSerial),
            integer(E({3, 2, 2, 2, 1, 12, 2}), 4)};
        // Trap 3038 adds its status and code after the five bindings that both traps share, so
        // they must be appended last to match the order sent.
        if (row.statusAndCode) {
            rest.push_back(integer(E({3, 2, 2, 2, 1, 2, 2}), row.statusAndCode->first));
            rest.push_back(integer(E({3, 2, 2, 2, 1, 5, 2}), row.statusAndCode->second));
            EXPECT_EQ(std::to_string(row.statusAndCode->first), p.at("tvvDaAccelStatus"));
            EXPECT_EQ(std::to_string(row.statusAndCode->second), p.at("tvxDaAccelErrCode"));
        } else {
            EXPECT_EQ(0u, p.count("tvvDaAccelStatus"));
        }
        std::vector<std::string> entries;
        // Takes the OIDs of rest in order, then fills up to seven entries with "-1". Trap 3040 has
        // five bindings of its own, so its list ends in two "-1" entries; trap 3038 has seven and
        // needs no filling.
        for (std::size_t i = 3; i < rest.size() + 3; ++i) entries.push_back(text(rest[i - 3].oid));
        while (entries.size() < 7) entries.push_back("-1");
        EXPECT_EQ(oids(row.trap, entries), p.at("IndicationOIDs"));
        const auto passed = traps();
        ASSERT_EQ(1u, passed.size());
        expectTrap(passed[0], row.trap, bindings(row.trap, row.flags, rest));
    }
}

TEST_F(Senders, ControllerEventsWithoutTrapOrRecordAndTheHeartBeat) {
    LogCapture log;
    VRK::VRK_KelvoArrayIndication(logger, "root/qzx")
        .sendIndication(5, 1, 0, "", "", "", "", "", "", 0, "", "", context);
    EXPECT_TRUE(log.contains("No DB record for EventID: 5"));
    EXPECT_TRUE(sent(controllerClass).empty());

    // These events have a record but no trap: the indication is still delivered, without a TrapID.
    // Event 5 above has no record, so not even an indication goes out.
    for (int event : {6, 7, 13, 14, 15, 16}) {
        SCOPED_TRACE(event);
        VRK::VRK_KelvoArrayIndication(logger, "root/qzx")
            .sendIndication(event, 1, 0, "", "loc", "", "", "", "", 1023, "", "", context);
        const std::vector<Properties> delivered = sent(controllerClass);
        ASSERT_EQ(1u, delivered.size());
        EXPECT_EQ(0u, delivered[0].count("TrapID"));
        EXPECT_EQ("", delivered[0].at("AlertingManagedElement"));
        EXPECT_EQ(0u, delivered[0].count("VariableNames")) << "no failure description";
        // rfind limited to position 0 is a prefix test: it gives 0 only if the text begins with
        // "{-1,". With no trap, "-1" takes the place of the trap OID.
        EXPECT_EQ(0u, delivered[0].at("IndicationOIDs").rfind("{-1,", 0));
    }
    EXPECT_TRUE(traps().empty());

    // The heartbeat is given an object path, yet its AlertingManagedElement must come out empty:
    // it reports on no element.
    VRK::VRK_KelvoArrayIndication(logger, "root/qzx")
        .sendIndication(100, 0, 0, "", "", "", "", "", "", 0, "", "//h/root/qzx:X.Name=\"a\"", context);
    const std::vector<Properties> beat = sent(controllerClass);
    ASSERT_EQ(1u, beat.size());
    EXPECT_EQ("100", beat[0].at("EventID"));
    EXPECT_EQ("", beat[0].at("AlertingManagedElement"));
    const std::string identifier = beat[0].at("IndicationIdentifier");
    // The part of the identifier after its last colon must also close the Summary, which ties the
    // two properties of one indication together.
    const std::string id = identifier.substr(identifier.rfind(':') + 1);
    const std::string summary = beat[0].at("Summary");
    // Without this check a Summary shorter than the id would make the unsigned subtraction wrap,
    // and substr would throw instead of the test failing with a message.
    ASSERT_GE(summary.size(), id.size());
    EXPECT_EQ(id, summary.substr(summary.size() - id.size())) << summary;
}

TEST_F(Senders, ControllerStatusEventsCarryTheSlotAndBoardStatus) {
    struct Row {
        int event, slot;
        uint32_t flags, board;
    };
    // The event alone decides the flags and board status. Slot 0 and slot -1 are both sent on as
    // given: -1 reads "-1" in the property, while the binding carries the same value cast to
    // unsigned, 0xFFFFFFFF.
    for (const Row& row : {Row{1, 3, 8, 2}, Row{2, 0, 16, 3}, Row{2, -1, 16, 3}}) {
        SCOPED_TRACE(row.event);
        VRK::VRK_KelvoArrayCntlrIndication(logger, "root/qzx")
            .sendIndication(row.event, 2, row.slot, "4.11", "Mk5 in Slot 3", "QZ", "S1", "Mk5", "", 0, "", "",
                            context);
        const std::vector<Properties> delivered = sent("VRK_KelvoArrayCntlrIndication");
        ASSERT_EQ(1u, delivered.size());
        EXPECT_EQ(0u, delivered[0].count("VariableNames"));
        EXPECT_EQ("", delivered[0].at("AlertingManagedElement"));
        EXPECT_EQ(std::to_string(row.slot), delivered[0].at("tvxDaCtrlrSlot"));
        const Oid slot = E({3, 2, 2, 1, 1, 5, 2}), board = E({3, 2, 2, 1, 1, 10, 2});
        EXPECT_EQ(oids(3015, {text(slot), text(board)}), delivered[0].at("IndicationOIDs"));
        const auto passed = traps();
        ASSERT_EQ(1u, passed.size());
        expectTrap(passed[0], 3015,
                   bindings(3015, row.flags,
                            {integer(slot, static_cast<uint32_t>(row.slot)), integer(board, row.board)}));
    }
    LogCapture log;
    VRK::VRK_KelvoArrayCntlrIndication(logger, "root/qzx")
        .sendIndication(3, 1, 0, "", "", "", "", "", "", 0, "", "", context);
    EXPECT_TRUE(log.contains("No DB record for EventID: 3"));
    EXPECT_TRUE(sent("VRK_KelvoArrayCntlrIndication").empty());
    EXPECT_TRUE(traps().empty());
}

TEST_F(Senders, VolumeEventsMapTheirStatusIntoTrap3034) {
    struct Row {
        int event, volumeStatus;
        uint32_t flags, status;
    };
    // Events 2 and 3 take the trap's status from the volume status, for instance 0x8004 gives 5
    // and 0x8009 gives 7. Events 4 to 13 are sent with volume status 0, so there the expected
    // status follows from the event alone.
    const Row rows[] = {{1, 2, 8, 2},       {2, 4, 16, 3},      {2, 3, 16, 1},      {3, 0x8004, 12, 5},
                        {3, 0x8009, 12, 7}, {3, 0x800C, 12, 1}, {3, 0x8000, 12, 9}, {4, 0, 12, 15},
                        {5, 0, 12, 12},     {6, 0, 12, 14},     {7, 0, 12, 13},     {8, 0, 16, 20},
                        {9, 0, 12, 1},      {10, 0, 16, 24},    {11, 0, 12, 18},    {12, 0, 12, 19},
                        {13, 0, 12, 1}};
    const std::string label = "Logical Volume 1 (RAID 5)";
    for (const Row& row : rows) {
        SCOPED_TRACE("event " + std::to_string(row.event));
        VRK::VRK_KelvoArrayStorageVolumeIndication(logger, "root/qzx")
            .sendIndication(row.event, label, 1, 0, row.volumeStatus, {2}, {3, 32772},
                            "LogicalVolumeStateChange", "", context);
        const std::vector<Properties> delivered = sent("VRK_KelvoArrayStorageVolumeIndication");
        ASSERT_EQ(1u, delivered.size());
        const Properties& p = delivered[0];
        EXPECT_EQ("{" + label + "}", p.at("HWLogicalLocation"));
        EXPECT_EQ("{LogicalVolumeStateChange}", p.at("VariableValues"));
        EXPECT_EQ("{3,32772}", p.at("DeviceOperationalStatus"));
        EXPECT_EQ("{2}", p.at("DeviceOperationalStatusPrevious"));
        // The volume columns end in the controller index and the volume number plus one.
        // Controller 1 with volume 0 gives the ending 1.1; the location belongs to the
        // controller's table and ends in the controller index only.
        const Oid location = E({3, 2, 2, 1, 1, 20, 1}), controller = E({3, 2, 3, 1, 1, 1, 1, 1}),
                  index = E({3, 2, 3, 1, 1, 2, 1, 1}), status = E({3, 2, 3, 1, 1, 4, 1, 1});
        EXPECT_EQ(oids(3034, {text(location), text(controller), text(index), text(status)}),
                  p.at("IndicationOIDs"));
        const auto passed = traps();
        ASSERT_EQ(1u, passed.size());
        expectTrap(passed[0], 3034,
                   bindings(3034, row.flags,
                            {octets(location, label), integer(controller, 1), integer(index, 1),
                             integer(status, row.status)}));
    }
    // No failure description, no status lists, no location.
    VRK::VRK_KelvoArrayStorageVolumeIndication(logger, "root/qzx")
        .sendIndication(1, "", 2, 4, 2, {}, {}, "", "", context);
    const std::vector<Properties> bare = sent("VRK_KelvoArrayStorageVolumeIndication");
    ASSERT_EQ(1u, bare.size());
    for (const char* absent : {"VariableNames", "DeviceOperationalStatus", "DeviceOperationalStatusPrevious"})
        EXPECT_EQ(0u, bare[0].count(absent)) << absent;
    const auto passed = traps();
    ASSERT_EQ(1u, passed.size());
    EXPECT_EQ(0u, passed[0].bindings[3].valueLength) << "an empty location is the NUL alone";
    EXPECT_EQ(text(E({3, 2, 3, 1, 1, 2, 2, 5})), text(passed[0].bindings[5].oid)) << "volume 4 is index 5";
}

namespace {

// One call's varying arguments. The defaults let a row name just the event and the two statuses,
// as in {1, 3, 1}; the failure code 0x81 is then always offered, so a row expecting 0 shows that
// the sender dropped it.
struct DriveSend {
    int event;
    uint16_t previous, current;
    uint16_t driveInterface = 3;
    uint16_t failureCode = 0x81;
    std::string serial = "ZX81 A";
};

}  // namespace

TEST_F(Senders, DriveEventsAndTheirFifteenBindings) {
    struct Row {
        DriveSend send;
        uint32_t trap, flags;
        uint32_t status;
        uint16_t failureCode;
        uint32_t ssd;
    };
    // The code 0x81 reaches the trap for event 2 and for event 5 with 0x8000 or 0x8006, and is 0
    // in the other rows. The last column is the SSD status: it equals the drive's current status
    // for trap 3049 and is 0 for trap 3046.
    const Row rows[] = {
        // clang-format off
        {{1, 3, 1}, 3046, 8, 2, 0, 0},
        {{2, 1, 3}, 3046, 16, 3, 0x81, 0},
        {{4, 1, 2}, 3046, 12, 4, 0, 0},
        {{5, 1, 0x8000}, 3046, 12, 7, 0x81, 0},
        {{5, 2, 0x8003}, 3046, 8, 2, 0, 0},
        {{5, 1, 0x8006}, 3046, 12, 1, 0x81, 0},
        {{6, 1, 5}, 3049, 12, 8, 0, 5},
        {{7, 1, 0x8007}, 3046, 16, 9, 0, 0},
        {{8, 2, 1}, 3049, 16, 4, 0, 1},
        {{9, 3, 4}, 3049, 16, 4, 0, 4},
        {{10, 2, 3}, 3049, 16, 4, 0, 3},
        {{11, 1, 2}, 3049, 16, 4, 0, 2},
        {{13, 1, 0x8001}, 3046, 12, 5, 0, 0},
        {{14, 0x8001, 1}, 3046, 12, 6, 0, 0},
        // clang-format on
    };
    const std::string controllerLocation = "Kelvo Array Mk5 in Slot 3",
                      location = "Physical Volume Port: 1I Box: 1 Bay: 4";
    // The box goes in the upper sixteen bits and the bay in the lower, matching the location text:
    // box 1, bay 4 gives 65540.
    const int driveIndex = 1 * 65536 + 4;
    for (const Row& row : rows) {
        SCOPED_TRACE("event " + std::to_string(row.send.event));
        const DriveSend& d = row.send;
        VRK::VRK_KelvoArrayDiskDriveIndication(logger, "root/qzx")
            .sendIndication(d.event, d.previous, d.current, "HPD4", location, "4", controllerLocation,
                            d.serial, "MB2000", 1, driveIndex, d.driveInterface, d.failureCode, 1,
                            "Too many retries", "DiskDriveStatusChange", "", context);
        const std::vector<Properties> delivered = sent("VRK_KelvoArrayDiskDriveIndication");
        ASSERT_EQ(1u, delivered.size());
        const Properties& p = delivered[0];
        EXPECT_EQ("{Kelvo Array Physical Disk:ZX81 A,}", p.at("HWSerialNumber"));
        EXPECT_EQ("{DiskDriveStatusChange,3,Too many retries}", p.at("VariableValues"));
        EXPECT_EQ(std::to_string(row.failureCode), p.at("tvxDaPhyDrvFailureCode"));
        // Only the IndicationOIDs entries end in controller and drive index, ".1.65540" here. The
        // OIDs inside the trap stop at the column, so the bindings below are built without this
        // suffix.
        const std::string suffix = ".1." + std::to_string(driveIndex);
        const auto column = [](uint32_t c) { return E({3, 2, 5, 1, 1, c}); };
        std::vector<std::string> entries = {text(E({3, 2, 2, 1, 1, 20})) + ".1"};
        for (uint32_t c : {1, 2, 64, 60, 3, 4, 51, 55, 37, 50}) entries.push_back(text(column(c)) + suffix);
        // Trap 3046 still carries the binding for column 73, with value 0, but its entry in the
        // property is "-1".
        entries.push_back(row.trap == 3049 ? text(column(73)) + suffix : "-1");
        EXPECT_EQ(oids(row.trap, entries), p.at("IndicationOIDs"));
        // The failure code is typed as an integer yet travels as two bytes in the host's byte
        // order, not widened to four, so integer() cannot build this binding.
        std::vector<unsigned char> failure(2);
        std::memcpy(failure.data(), &row.failureCode, 2);
        const auto passed = traps();
        ASSERT_EQ(1u, passed.size());
        expectTrap(
            passed[0], row.trap,
            bindings(row.trap, row.flags,
                     {octets(E({3, 2, 2, 1, 1, 20}), controllerLocation), integer(column(1), 1),
                      integer(column(2), driveIndex), octets(column(64), location), integer(column(60), 4),
                      octets(column(3), "MB2000"), octets(column(4), "HPD4"), octets(column(51), "ZX81 A"),
                      Binding{2, column(55), failure}, integer(column(37), row.status),
                      integer(column(50), 1), integer(column(73), row.ssd)}));
    }
}

TEST_F(Senders, DriveEventsThatSendNothingOrNoTrap) {
    LogCapture log;
    const auto send = [&](const DriveSend& d) {
        VRK::VRK_KelvoArrayDiskDriveIndication(logger, "root/qzx")
            .sendIndication(d.event, d.previous, d.current, "", "", "", "", d.serial, "", 1, 0,
                            d.driveInterface, d.failureCode, 0, "", "", "", context);
        return sent("VRK_KelvoArrayDiskDriveIndication");
    };
    // The previous status matters as well as the event: event 1 coming from status 3, and event 5
    // going from 2 to 0x8003, are both sent in the table of the test above.
    EXPECT_TRUE(send({1, 0x8003, 1}).empty()) << "back to OK from a path in error";
    EXPECT_TRUE(send({5, 1, 0x8003}).empty()) << "into a path error from OK";
    EXPECT_TRUE(send({12, 1, 0}).empty()) << "SSD wear code 0";
    EXPECT_TRUE(log.contains("No DB record for EventID: 12"));
    EXPECT_TRUE(traps().empty());

    const std::vector<Properties> rebuilding = send({3, 1, 0x8005, 3, 0, "NoSerialNum1"});
    ASSERT_EQ(1u, rebuilding.size());
    EXPECT_EQ(0u, rebuilding[0].count("TrapID"));
    EXPECT_EQ(0u, rebuilding[0].count("HWSerialNumber")) << "the placeholder is left out";
    EXPECT_EQ(0u, rebuilding[0].count("VariableNames"));
    EXPECT_EQ(0u, rebuilding[0].at("IndicationOIDs").rfind("{-1,", 0));
    EXPECT_TRUE(traps().empty());

    // The drive type by interface; the placeholder serial still travels.
    for (const auto& [iface, type] :
         std::vector<std::pair<uint16_t, uint32_t>>{{0, 1}, {1, 1}, {2, 3}, {3, 4}, {4, 1}, {5, 1}}) {
        SCOPED_TRACE(iface);
        ASSERT_EQ(1u, send({4, 1, 2, iface, 0, "NoSerialNum1"}).size());
        const auto passed = traps();
        ASSERT_EQ(1u, passed.size());
        // Index 7 is the drive type, the fifth binding after the three common ones, and index 10
        // is the serial number. The property leaves the placeholder serial out, but the trap keeps
        // it: 12 characters, already a multiple of four, so exactly 12 bytes.
        EXPECT_EQ(bytesOf(type), passed[0].bindings[7].value);
        EXPECT_EQ(textBytes("NoSerialNum1", 12), passed[0].bindings[10].value);
    }
}

TEST_F(Senders, EnclosureEventsIndexTheBoxFromOne) {
    struct Row {
        int event;
        uint32_t trap, flags, status, column;
    };
    // The status column depends on the trap: events 1 to 3 report in column 11 under trap 8031,
    // events 4 to 6 in column 7 under trap 8029.
    const Row rows[] = {{1, 8031, 12, 3, 11}, {2, 8031, 8, 2, 11}, {3, 8031, 12, 3, 11},
                        {4, 8029, 8, 2, 7},   {5, 8029, 12, 5, 7}, {6, 8029, 16, 3, 7}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event);
        VRK::VRK_KelvoArrayStorageEnclosureIndication(logger, "root/qzx")
            .sendIndication(row.event, "Port: 1E Box: 2", "Mk5 in Slot 3", "", "Shelf Mk2", "QZ", 1, 0,
                            "//h/root/qzx:VRK_KAStorageEnclosure.Tag=\"1-0\"", context);
        const std::vector<Properties> delivered = sent("VRK_KelvoArrayStorageEnclosureIndication");
        ASSERT_EQ(1u, delivered.size());
        EXPECT_EQ(0u, delivered[0].count("HWSerialNumber")) << "an empty serial number";
        EXPECT_EQ("1", delivered[0].at("tvxSsBoxBusIndex"));
        // The last two components are the controller index and the box index plus one, so box 0 of
        // controller 1 ends in 1.1. The temperature events further down pass 2 and 4 and expect
        // 2.5.
        const auto column = [](uint32_t c) { return E({8, 2, 1, 1, c, 1, 1}); };
        std::vector<std::string> entries;
        for (uint32_t c : {18u, 1u, 2u, 6u, 4u, 17u, row.column, 23u}) entries.push_back(text(column(c)));
        EXPECT_EQ(oids(row.trap, entries), delivered[0].at("IndicationOIDs"));
        const auto passed = traps();
        ASSERT_EQ(1u, passed.size());
        expectTrap(
            passed[0], row.trap,
            bindings(row.trap, row.flags,
                     {octets(column(18), "Mk5 in Slot 3"), integer(column(1), 1), integer(column(2), 1),
                      octets(column(6), "QZ"), octets(column(4), "Shelf Mk2"), octets(column(17), ""),
                      integer(column(row.column), row.status), octets(column(23), "Port: 1E Box: 2")}));
    }
    for (int event : {7, 8, 9}) {
        SCOPED_TRACE(event);
        // Both arrays are indexed by event - 7. The expected status is event - 5, so events 7, 8
        // and 9 give 2, 3 and 4.
        const uint32_t trap[] = {8011, 8010, 8009}, flags[] = {8, 12, 16};
        VRK::VRK_KelvoArrayStorageEnclosureTempIndication(logger, "root/qzx")
            .sendIndication(event, "Port: 1E Box: 2", "SHELF9", "Shelf Mk2", 2, 4, "", context);
        const std::vector<Properties> delivered = sent("VRK_KelvoArrayStorageEnclosureTempIndication");
        ASSERT_EQ(1u, delivered.size());
        EXPECT_EQ("{Kelvo Array Enclosure:SHELF9,}", delivered[0].at("HWSerialNumber"));
        const Oid status = E({8, 2, 1, 1, 9, 2, 5});
        EXPECT_EQ(oids(trap[event - 7], {text(status)}), delivered[0].at("IndicationOIDs"));
        const auto passed = traps();
        ASSERT_EQ(1u, passed.size());
        expectTrap(
            passed[0], trap[event - 7],
            bindings(trap[event - 7], flags[event - 7], {integer(status, static_cast<uint32_t>(event - 5))}));
    }
}

TEST_F(Senders, AFailingHandOffOrDeliveryIsLoggedAndNotPassedOn) {
    LogCapture log;
    // This stays set for both sends below, so the second one meets a failing hand-off as well as a
    // failing delivery.
    vrksim::set("mp.trapErrorCode", 5);
    VRK::VRK_KelvoArrayIndication(logger, "root/qzx")
        .sendIndication(8, 1, 0, "", "loc", "", "", "", "", 0, "", "", context);
    EXPECT_TRUE(log.contains("Failed sending snmp trap to Lumo 3040"));
    EXPECT_EQ(1u, sent(controllerClass).size()) << "delivered after the failed hand-off";
    vrksim::Fault fault;
    fault.rc = 1;
    vrksim::setFault("host.deliverIndication", fault);
    VRK::VRK_KelvoArrayIndication(logger, "root/qzx")
        .sendIndication(8, 1, 0, "", "loc", "", "", "", "", 0, "", "", context);
    EXPECT_TRUE(log.contains("indication send failure:"));
    // traps() has not been called since SetUp, so the count covers both sends. The first trap is
    // recorded although its hand-off reported an error.
    EXPECT_EQ(2u, traps().size()) << "the trap went out before the delivery failed";
    vrksim::clearFaults();
}

TEST(SenderBindings, TextsAreBoundedTo47CharactersAndTheirNul) {
    // trapFor and trapBindings are called directly, so this test needs no session or broker and
    // looks at the bindings before they are packed.
    VRK::kelvoarray::Trap trap =
        VRK::VRK_KelvoArrayIndication::trapFor(8, 1, 0, std::string(48, 'l'), 0, "abcde");
    const std::vector<varbind> bound =
        VRK::kelvoarray::trapBindings(trap, std::string(60, 'h'), Logger("test"));
    ASSERT_EQ(8u, bound.size());
    // The text is cut to 47 characters and its NUL makes 48, a multiple of four, so here the NUL
    // at index 47 lies inside the counted value. The 48-character location is cut the same way,
    // losing its last character.
    EXPECT_EQ(48u, bound[2].valueLength) << "a 60-character host name";
    EXPECT_EQ(0, bound[2].value[47]);
    EXPECT_EQ('h', bound[2].value[46]);
    EXPECT_EQ(48u, bound[3].valueLength);
    EXPECT_EQ(8u, bound[6].valueLength) << "5 characters";
    EXPECT_EQ(4u, bound[4].valueLength) << "\"27\"";
    trap = VRK::VRK_KelvoArrayIndication::trapFor(8, 1, 0, std::string(8, 'l'), 0, "");
    EXPECT_EQ(8u, VRK::kelvoarray::trapBindings(trap, "h", Logger("test"))[3].valueLength)
        << "8 characters: the NUL lies just past the value";
}

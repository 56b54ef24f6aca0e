// What the processor data library reads through the BMC: the failure marks
// of the management log and the virtualization setting.
#include <gtest/gtest.h>

#include <memory>

#include "CPUMRAFixtures.h"
#include "LogCapture.h"
#include "SimState.h"

using namespace cputest;
using vrksim::json;

namespace {

// A class 5 (processor) management-log entry.
json cpuEntry(int code, int kind, int socket, int slot) {
    // The tests pass slot 0xFF to hit the fixture's processors, since a rack server's records have
    // no slot and keep 0xFF in that location byte.
    return {{"class", 5},       {"code", code}, {"locationKind", kind},
            {"socket", socket}, {"slot", slot}, {"text", "Processor failure"}};
}

// Gives each test a rack server with two healthy processors, at sockets 1 and 2. The library state
// is reset on both sides of a test because the marks are kept for the process and would otherwise
// reach the next test.
class CPUMRABmcTest : public ::testing::Test {
protected:
    void SetUp() override {
        cpumra::resetLibraryState();
        Cpu first;
        Cpu second;
        second.socket = "Proc 2";
        second.handle = 0x0401;
        writeTable(server, {systemRecord("RackServer"), processor(first), processor(second)});
    }
    void TearDown() override { cpumra::resetLibraryState(); }

    // Has an effect only before the first walk after a reset, since later walks use the marks
    // already read.
    void setLog(const json& entries) { vrksim::set("bmc.rkl", entries); }

    // Builds a new adapter and walks it, which is what triggers the log read. The result follows
    // table order, so index 0 is socket 1 and index 1 is socket 2.
    std::vector<VRK::operationalStatus> statuses() {
        std::vector<VRK::operationalStatus> out;
        for (const auto& r : records(logger)) {
            VRK::operationalStatus s;
            r.getOperationalStatus(s);
            out.push_back(s);
        }
        return out;
    }

    vrksim::TempServer server;
    Logger logger{"test"};
};

using S = std::vector<VRK::operationalStatus>;
const VRK::operationalStatus OK = VRK::OPSTATUS_OK, PF = VRK::OPSTATUS_PREDICTIVE_FAILURE;

}  // namespace

// A mark needs class 5, a code above 8, location kind 1 or 2, and a socket and slot equal to a
// record's. Code 9 at socket 2 with slot 0xFF meets all of these for the second processor and
// gives {OK, PF}; the same code at socket 1 with slot 3 finds no record.
TEST_F(CPUMRABmcTest, ProcessorEntriesAboveCodeEightMarkTheirSocket) {
    const struct {
        const char* what;
        json entries;
        S want;
    } cases[] = {
        {"code 9 at socket 2", json::array({cpuEntry(9, 1, 2, 0xFF)}), S{OK, PF}},
        {"code 8 marks nothing", json::array({cpuEntry(8, 1, 1, 0xFF)}), S{OK, OK}},
        {"location kind 2", json::array({cpuEntry(200, 2, 1, 0xFF)}), S{PF, OK}},
        {"another slot", json::array({cpuEntry(9, 1, 1, 3)}), S{OK, OK}},
        {"no processor location", json::array({cpuEntry(9, 3, 1, 0xFF)}), S{OK, OK}},
        {"another class", json::array({{{"class", 4}, {"code", 12}, {"locationKind", 1}, {"socket", 1}}}),
         S{OK, OK}},
        {"both, among other entries",
         json::array({{{"class", 2}, {"code", 3}},
                      cpuEntry(9, 1, 1, 0xFF),
                      {{"class", 3}, {"code", 162}},
                      cpuEntry(12, 1, 2, 0xFF)}),
         S{PF, PF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset the marks of the first case would answer for all the others.
        cpumra::resetLibraryState();
        setLog(c.entries);
        EXPECT_EQ(statuses(), c.want);
        // A balance of 0 means that every BMC handle opened during the walk was closed again.
        EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
    }
}

// Constructing an adapter reads SMBIOS only; the log waits for the first getFirstData. After that,
// neither a second walk of the same adapter nor a new adapter may touch the BMC again.
TEST_F(CPUMRABmcTest, LogIsReadOnceAndItsMarksApplyToLaterAdapters) {
    setLog(json::array({cpuEntry(9, 1, 2, 0xFF)}));
    std::unique_ptr<CPUMRA> first(cpuMRAFactory(logger));
    EXPECT_EQ(vrksim::callCount("BMC_RKL_get_entry"), 0u);  // nothing before the first walk
    CPUMRADataObject record(logger);
    ASSERT_EQ(first->getFirstData(false, record), 0);
    const std::size_t reads = vrksim::callCount("BMC_RKL_get_entry");
    EXPECT_EQ(reads, 2u);  // the entry, then the end
    // A repeated walk on the same adapter; the call count compared further down shows that it read
    // nothing.
    first->getFirstData(false, record);

    setLog(json::array());  // later changes are not read
    // Each call builds a new adapter, so the mark for socket 2 must come from the process-wide
    // state and not from the first adapter's records.
    EXPECT_EQ(statuses(), (S{OK, PF}));
    EXPECT_EQ(statuses(), (S{OK, PF}));
    EXPECT_EQ(vrksim::callCount("BMC_RKL_get_entry"), reads);
    EXPECT_EQ(vrksim::callCount("BMC_open"), 1u);
}

// The failed open uses up the single attempt of the process, so the entry for socket 1 stays
// unseen even once the BMC answers again.
TEST_F(CPUMRABmcTest, UnreachableBmcLeavesStatusesAndIsNotAskedAgain) {
    setLog(json::array({cpuEntry(9, 1, 1, 0xFF)}));
    vrksim::set("bmc.reachable", false);
    EXPECT_EQ(statuses(), (S{OK, OK}));
    vrksim::set("bmc.reachable", true);
    EXPECT_EQ(statuses(), (S{OK, OK}));
    EXPECT_EQ(vrksim::callCount("BMC_RKL_get_entry"), 0u);
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(CPUMRABmcTest, ReadErrorKeepsTheMarksFoundSoFar) {
    setLog(json::array({cpuEntry(9, 1, 1, 0xFF), {{"class", 2}, {"code", 1}}, cpuEntry(9, 1, 2, 0xFF)}));
    // The third read fails, which is the entry for socket 2. The mark for socket 1 was found on
    // the first read and must survive the error.
    vrksim::setFault("bmc.BMC_RKL_get_entry", vrksim::Fault{vrksim::Fault::Mode::Nth, 3, 5, 0, {}});
    EXPECT_EQ(statuses(), (S{PF, OK}));
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

// Three entries take four reads, with indexes 0 to 3, where the last one meets the end of the log.
// Entries of other classes are stepped over by one like the rest.
TEST_F(CPUMRABmcTest, EveryEntryIsDecodedOnce) {
    setLog(json::array({cpuEntry(9, 1, 1, 0xFF), {{"class", 2}, {"code", 1}}, cpuEntry(9, 1, 2, 0xFF)}));
    statuses();
    const auto calls = vrksim::calls("BMC_RKL_get_entry");
    ASSERT_EQ(calls.size(), 4u);
    const char* asked[] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[i].args, asked[i]);
}

// The setting is the bit of value 4 in the variable's last byte: 04 has it, while 0b is 8 + 2 + 1
// and does not. A one-byte variable ends before that position and reads as off. A missing variable
// or a closed BMC also gives off, with its own log line, and the getter still answers 0.
TEST_F(CPUMRABmcTest, VirtualizationSetting) {
    const struct {
        const char* what;
        const char* variable;  // hex, or null for none
        bool reachable;
        unsigned interfaceType, productId;
        bool want;
        const char* log;
        std::size_t brackets;
    } cases[] = {
        {"bit set", "00000000000000000000000004", true, 1, 0x3002, true, "is Virtualization Status: 1", 0},
        {"other bits only", "ffffffffffffffffffffffff0b", true, 1, 0x3002, false,
         "is Virtualization Status: 0", 0},
        {"short variable", "04", true, 1, 0x3002, false, "is Virtualization Status: 0", 0},
        {"no variable", nullptr, true, 1, 0x3002, false, "Couldn't get EV for VTStatus info, using 0", 0},
        {"BMC down", "00000000000000000000000004", false, 1, 0x3002, false,
         "Couldn't open BMC for VTStatus info, using 0", 0},
        {"partitionable bracket", "00000000000000000000000004", true, 11, 0x1002, true,
         "is Virtualization Status: 1", 1},
        {"interface 11 elsewhere", "00000000000000000000000004", true, 11, 0x1000, true,
         "is Virtualization Status: 1", 0},
    };
    // The records are read once, before the loop, because getVTStatus asks the BMC at the time of
    // the call. The same record therefore gives a different answer in each case.
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json bmc = {{"reachable", c.reachable},
                    {"interfaceType", c.interfaceType},
                    {"productId", c.productId},
                    {"romvars", json::object()}};
        // A null variable leaves the set of ROM variables empty, which is the case where the read
        // finds nothing.
        if (c.variable) bmc["romvars"]["ZKSBKT"] = c.variable;
        vrksim::store("bmc", bmc);
        // Drops the calls of earlier cases so that the bracket count below belongs to this case
        // alone.
        vrksim::clearCalls();
        LogCapture logs;
        // Starts as the opposite of the expected answer, so a getter that writes nothing fails the
        // check.
        bool enabled = !c.want;
        EXPECT_EQ(cpus[1].getVTStatus(enabled), 0);
        EXPECT_EQ(enabled, c.want);
        EXPECT_TRUE(logs.contains(c.log, "test:CPUMRA:CPUMRADataObject")) << logs.dump();
        // Only interface type 11 together with product 0x1002 needs the bracket; type 11 with
        // product 0x1000 must read without it.
        EXPECT_EQ(vrksim::callCount("BMC_open_TUBO"), c.brackets);
        EXPECT_EQ(vrksim::balance("bmc.tubo"), 0);
        EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
        if (c.brackets) {
            // The bracket encloses the read.
            std::vector<std::string> order;
            // Opening and closing the BMC itself is left out, so the list shows only whether the
            // read lies between the two bracket calls.
            for (const auto& call : vrksim::calls())
                if (call.function != "BMC_open" && call.function != "BMC_close")
                    order.push_back(call.function);
            EXPECT_EQ(order, (std::vector<std::string>{"BMC_open_TUBO", "BMC_EV_get", "BMC_close_TUBO"}));
        }
    }
}

TEST_F(CPUMRABmcTest, ReferenceServersVirtualizationSettings) {
    for (const auto& [name, want] :
         {std::pair<const char*, bool>{"standard", true}, {"partitionable", false}}) {
        SCOPED_TRACE(name);
        // Takes the place of the fixture's server for this pass, together with the BMC state that
        // belongs to the reference server.
        vrksim::TempServer reference(referenceServer(name));
        const auto cpus = records(logger);
        // Without this check an empty list would let the loop below pass with nothing tested.
        ASSERT_FALSE(cpus.empty());
        for (const auto& p : cpus) {
            bool enabled = !want;
            p.getVTStatus(enabled);
            EXPECT_EQ(enabled, want);
        }
    }
}

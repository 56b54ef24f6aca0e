// Memory events between two polls of the event thread, from the simulated
// memory's event queue (ROM calls) and the BMC's memory sensor.
#include "ResMemFixtures.h"

using namespace restest;

namespace {

// Three boards of the board layout, one DIMM each, reporting through the
// ROM's event queue.
class Events : public ResMemTest {
protected:
    // Each board gets its own memory array and one DIMM whose type 202 record has no processor
    // byte, as the board layout needs. The SPD seeds 1, 2 and 3 keep the modules apart, so a byte
    // changed on the wrong board shows. Call this before start(), and again for each case of a
    // loop: it also resets the board states and empties the event queue.
    void boards(unsigned mode, unsigned subsystemStatus = 0, const json& groups = json::array()) const {
        Table t;
        for (uint16_t b = 1; b <= 3; ++b) {
            t.arrays.push_back(memoryArray(static_cast<uint16_t>(0x1000 + b), 4, 1));
            Dimm d;
            d.board = static_cast<uint8_t>(b);
            d.processorByte = false;
            d.handle = static_cast<uint16_t>(0x1100 + b);
            t.dimms.push_back(d);
        }
        writeTable(server, t);
        memory({{"romDriver", true},
                {"activeMode", mode},
                {"subsystemStatus", subsystemStatus},
                {"mirrorGroups", groups},
                {"boards", {{"1", {{"status", 0}}}, {"2", {{"status", 0}}}, {"3", {{"status", 0}}}}},
                {"modules",
                 {{"1/1", module(spdImage(1))}, {"2/1", module(spdImage(2))}, {"3/1", module(spdImage(3))}}},
                {"events", json::array()}});
    }
    // A dimm of 0 stands for an event that names no DIMM, and a board of 0xFF for one that names
    // no board. With group set, these two decide whether the event can be placed at all.
    static json event(int type, int board, int dimm = 0, int subtype = 0, bool group = false) {
        return {{"type", type}, {"subtype", subtype}, {"board", board}, {"dimm", dimm}, {"group", group}};
    }
    // The record type picks the MemoryGeneric overload. The check is EXPECT because ASSERT returns
    // without a value, which compiles only in void functions.
    uint32_t boardHealth(int board) {
        _RESMEM_CART_STATUS s;
        EXPECT_EQ(mem->MemoryGeneric(s, board), 1);
        return s.health;
    }
    std::vector<uint32_t> healths() { return {boardHealth(1), boardHealth(2), boardHealth(3)}; }
    uint8_t spdByte(int board, int offset) {
        _RESMEM_DIMM_CONFIG d;
        EXPECT_EQ(mem->MemoryGeneric(d, board, 1), 1);
        return d.spd[offset];
    }
};

}  // namespace

TEST_F(Events, ThreeEventsInOneDrainCountOnce) {
    boards(1);
    ResMemory& m = start();
    EXPECT_EQ(m.MemoryEventOccured(), 0);
    // The number processed is compared as a difference from here, so the test does not depend on
    // what start() may have counted.
    const unsigned before = m.eventsProcessed();
    for (int b : {1, 2, 3}) vrksim::memory::pushEvent(event(3, b));
    ASSERT_TRUE(clock.poll());
    // The counter goes up once per poll that applied something, while eventsProcessed() goes up
    // per event: three events give 1 and before + 3.
    EXPECT_EQ(m.eventCounter(), 1);
    EXPECT_EQ(m.eventsProcessed(), before + 3);
    EXPECT_EQ(romsim::callCount(qrv::GET_EVENT), 4u);  // three events and the empty answer
    // Asking also acknowledges: the first call reports the change and the second returns 0 until
    // another poll counts something.
    EXPECT_EQ(m.MemoryEventOccured(), 1);
    EXPECT_EQ(m.MemoryEventOccured(), 0);
    ASSERT_TRUE(clock.poll());  // an empty queue counts nothing
    EXPECT_EQ(m.eventCounter(), 1);
    EXPECT_EQ(m.MemoryEventOccured(), 0);
    // The wait is given in microseconds, so this is 120 seconds between polls.
    EXPECT_EQ(clock.lastWaitMicroseconds(), 120ULL * 1000000ULL);
}

TEST_F(Events, UnhandledTypeEndsTheDrain) {
    boards(1);
    ResMemory& m = start();
    // Type 6 is taken off the queue but not handled, and the drain stops there. The order of the
    // two pushes matters: with type 1 first, board 1 would change in the first poll.
    vrksim::memory::pushEvent(event(6, 1));
    vrksim::memory::pushEvent(event(1, 1));
    ASSERT_TRUE(clock.poll());
    EXPECT_EQ(m.eventCounter(), 0);
    EXPECT_EQ(healths(), (std::vector<uint32_t>{6, 6, 6}));
    ASSERT_TRUE(clock.poll());  // the type 1 event waits for the next cycle
    EXPECT_EQ(m.eventCounter(), 1);
    EXPECT_EQ(healths(), (std::vector<uint32_t>{1, 6, 6}));
}

TEST_F(Events, CorrectableThresholdNeedsALocationWhenGrouped) {
    boards(1);
    ResMemory& m = start();
    vrksim::memory::pushEvent(event(1, 2, 0, 0, true));  // grouped, not located: nothing
    vrksim::memory::pushEvent(event(1, 3, 1, 0, true));  // grouped and located
    vrksim::memory::pushEvent(event(1, 0xFF, 1));        // no board
    ASSERT_TRUE(clock.poll());
    EXPECT_EQ(healths(), (std::vector<uint32_t>{6, 6, 1}));
    // All three events count as processed, although only the one for board 3 changed a health
    // value.
    EXPECT_EQ(m.eventsProcessed(), 3u);
}

TEST_F(Events, SpdByteUpdates) {
    boards(1);
    start();
    // Board 1's image holds n + 1 at offset n.
    const struct {
        int offset, operation, value, value2;
        uint8_t expect;
    } cases[] = {
        {10, 1, 0x40, 0, 0x40},    {11, 2, 0xF0, 0, 0x0C | 0xF0}, {12, 3, 0x03, 0, 0x0D & 0x03},
        {13, 4, 0xFF, 0, 0x0D},                                // 0x0E + 0xFF wraps
        {0, 5, 3, 0, 0xFE},                                    // 1 - 3 wraps
        {15, 6, 0xF0, 0x05, 0x15}, {16, 7, 0xFF, 0xFF, 0x11},  // not an operation
    };
    // Each case has its own offset, so the operations do not build on each other. Operation 1
    // sets, 2 ORs, 3 ANDs, 4 adds and 5 subtracts, modulo 256. Operation 6 gives (0x10 & 0xF0) |
    // 0x05 = 0x15 at offset 15, and 7 leaves 0x11 as it was.
    for (const auto& c : cases)
        vrksim::memory::pushEvent({{"type", 8},
                                   {"board", 1},
                                   {"dimm", 1},
                                   {"offset", c.offset},
                                   {"operation", c.operation},
                                   {"value", c.value},
                                   {"value2", c.value2}});
    // outside the tables: nothing changes
    vrksim::memory::pushEvent(
        {{"type", 8}, {"board", 12}, {"dimm", 1}, {"offset", 0}, {"operation", 1}, {"value", 9}});
    vrksim::memory::pushEvent(
        {{"type", 8}, {"board", 1}, {"dimm", 40}, {"offset", 0}, {"operation", 1}, {"value", 9}});
    ASSERT_TRUE(clock.poll());
    // Offset 0 must read 0xFE, from the subtraction. The two events outside the tables also name
    // offset 0 with value 9, so a 9 here would mean that one of them had landed on this module.
    for (const auto& c : cases) EXPECT_EQ(spdByte(1, c.offset), c.expect) << "operation " << c.operation;
    EXPECT_EQ(spdByte(2, 0), 2);
    // Nine events went through one poll, hence a single count.
    EXPECT_EQ(mem->eventCounter(), 1);
}

TEST_F(Events, UncorrectableUnderMirroring) {
    struct Case {
        const char* name;
        json groups;
        json event;
        std::vector<uint32_t> health;
        // True when the event breaks the mirror: mirrorEngaged becomes 1, the partial message is
        // logged and the condition goes from 5 to 6.
        bool partial;
    } cases[] = {
        // board 2 fails without a partner: the others carry no redundancy
        {"no partner", json::array(), event(2, 2, 0, 2), {6, 9, 6}, true},
        // boards 2 and 3 mirror each other: the partner loses its mirror
        {"partner", json::array({"0x06"}), event(2, 2, 0, 2), {8, 9, 6}, true},
        // an unlocated grouped event with no board changes every board
        {"no board, no partner", json::array(), event(2, 0xFF, 0, 2, true), {6, 6, 6}, true},
        {"sub-type 4", json::array(), event(2, 3, 0, 4), {8, 8, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boards(7, 2, c.groups);
        ResMemory& m = start();
        // Active mode 7 with subsystem status 2 starts every board at health 8, so each difference
        // after the poll comes from the event.
        EXPECT_EQ(healths(), (std::vector<uint32_t>{8, 8, 8}));
        EXPECT_EQ(status(m).condition, 5u);  // mirror full
        // Cleared after start(), so that the search below sees only what the event logs.
        log.clear();
        vrksim::memory::pushEvent(c.event);
        ASSERT_TRUE(clock.poll());
        // Sub-type 2 marks the failed board 9 and takes boards that lost their redundancy from 8
        // to 6. Sub-type 4 changes only the named board, to 6, and the mirror stays full.
        EXPECT_EQ(healths(), c.health);
        EXPECT_EQ(m.storeCopy().mirrorEngaged, c.partial ? 1u : 0u);
        EXPECT_EQ(log.contains("MemSubsystemstat is RESMEM_MIRROR_PARTIAL"), c.partial);
        EXPECT_EQ(status(m).condition, c.partial ? 6u : 5u);
        // Destroyed here because start() builds the new object before the assignment drops the old
        // one. Without this, two instances would overlap on the same clock and event queue.
        mem.reset();
    }
}

TEST_F(Events, SensorErrorCount) {
    twoDimms(module(), module());
    // start, then: changed, unchanged, back to 0, changed again
    bmcSensor(true, {0, 3, 3, 0, 4});
    // The first reading, 0, becomes the reference at start; the four polls then see 3, 3, 0 and 4.
    // Only a change to a nonzero count is an event, so the counter ends at 2.
    ResMemory& m = start();
    const struct {
        int counter;
        unsigned processed;
    } polls[] = {{1, 1}, {1, 1}, {1, 1}, {2, 2}};
    for (const auto& p : polls) {
        ASSERT_TRUE(clock.poll());
        EXPECT_EQ(m.eventCounter(), p.counter);
        EXPECT_EQ(m.eventsProcessed(), p.processed);
    }
    EXPECT_TRUE(log.contains("Updated m_MemErrorCount from IPMI is 4"));
    EXPECT_EQ(romsim::callCount(qrv::GET_EVENT), 0u);  // the queue is not drained in this style
    // Two events were counted, but they are reported as one: the first call acknowledges both.
    EXPECT_EQ(m.MemoryEventOccured(), 1);
    EXPECT_EQ(m.MemoryEventOccured(), 0);
}

TEST_F(Events, SensorReadFailuresAreNoEvents) {
    oneDimm();
    bmcSensor(true, {0, 7});
    ResMemory& m = start();
    // The fault hits one read only, so each of the first two polls needs its own. A failed read is
    // logged and leaves the remembered count at 0, which is why the 7 still counts as a change in
    // the third poll.
    vrksim::setFault("bmc.BMC_sensor_read[0]",
                     vrksim::Fault{vrksim::Fault::Mode::Once, 0, BMC_E_EAGAIN, 0, {}});
    ASSERT_TRUE(clock.poll());
    EXPECT_TRUE(log.contains("Error EGAIN in GetSensorReading cmd"));
    vrksim::setFault("bmc.BMC_sensor_read[0]", vrksim::Fault{vrksim::Fault::Mode::Once, 0, 5, 0, {}});
    ASSERT_TRUE(clock.poll());
    EXPECT_TRUE(log.contains("Error 5 in GetSensorReading cmd"));
    EXPECT_EQ(m.eventCounter(), 0);
    ASSERT_TRUE(clock.poll());
    EXPECT_EQ(m.eventCounter(), 1);
}

TEST_F(Events, MemorySensorProbe) {
    oneDimm();
    const json withExtension = {{"recordType", 1}, {"sensorType", 12}, {"oemExtension", true}};
    const json without = {{"recordType", 2}, {"sensorType", 12}, {"oemExtension", false}};
    const json other = {{"recordType", 1}, {"sensorType", 1}, {"oemExtension", true}};
    const struct {
        const char* name;
        json sdrs;
        int index;
    } cases[] = {
        {"one sensor", json::array({other, withExtension}), 1},
        {"the last one lacks the extension", json::array({withExtension, without}), -1},
        {"no memory sensor", json::array({other}), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vrksim::set("bmc.sdrs", c.sdrs);
        ResMemory& m = start();
        // The index is the sensor's position in the list: the memory sensor follows another one in
        // the first case, hence 1. An index of -1 selects style 0.
        EXPECT_EQ(m.memorySensorIndex(), c.index);
        EXPECT_EQ(m.reportingStyle(), c.index >= 0 ? 1 : 0);
        mem.reset();
    }
    vrksim::set("bmc.reachable", false);
    ResMemory& m = start();
    EXPECT_EQ(m.reportingStyle(), 0);
    // The style is 0 for a missing sensor too, so only this message shows that the failed open was
    // the reason.
    EXPECT_TRUE(log.contains("get_MemSDR_RecID(): BMC_open() failed BMC not reachable"));
}

TEST_F(Events, Mk6EventsApplyWithoutTheThread) {
    boards(7, 2);
    ResMemory& m = start();
    // The first two bytes are the board and the DIMM, as the log line below shows; the initializer
    // sets the remaining 318 to zero.
    unsigned char data[320] = {2, 1};
    m.processSingleMk6MemoryEvent(3, data);
    EXPECT_EQ(m.storeCopy().mirrorEngaged, 0u);
    m.processSingleMk6MemoryEvent(12, data);
    EXPECT_TRUE(log.contains("EVT_MAIN_MEM_MIRROR_ENGAGED, NON_CORR_MULTI_PROC, Brd 2, Dimm 1"));
    EXPECT_EQ(m.storeCopy().mirrorEngaged, 1u);
    EXPECT_EQ(status(m).condition, 6u);
    EXPECT_EQ(m.eventsProcessed(), 2u);
    // Both calls apply their event at once and raise eventsProcessed(). The counter moves only in
    // a poll, and none has run.
    EXPECT_EQ(m.eventCounter(), 0);  // applied, not counted
}

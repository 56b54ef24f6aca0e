// The sensor plug-in between polls: the first poll is silent, a rise of a
// state is event 1 and a fall event 2, each sent once, with the trap the
// new state chooses byte for byte; the collection's status is posted after
// every poll; the heart beat, disabled indications, the test flag file and
// the smaller catalogue of an ia64 machine hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EnterpriseOid.h"
#include "LogCapture.h"
#include "SMIFTrapLog.h"
#include "SensorSession.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "TrapBytes.h"
#include "TrapChecks.h"
#include "WorkerPass.h"

using namespace sensortest;
using vrktest::bytesOf;
using vrktest::textBytes;

namespace {

using Strings = std::vector<std::string>;

// A session whose provider has started and polled once, with indications
// enabled.
struct Polling {
    explicit Polling(const std::string& server = "standard") : s(server) {
        // The order matters: this request starts the provider, indications are then switched on,
        // and only then comes the first poll, so its silence is not due to disabled indications.
        s.names("VRK_NumericSensor");
        s.enableIndications();
        EXPECT_TRUE(poll().empty());  // the first poll only stores the states
    }
    // Runs one worker pass and returns the ids of the events delivered during it, in order; an
    // empty list means that the pass sent nothing.
    Strings poll() {
        return vrktest::eventsOfOnePass(s, [this] { return s.events(); });
    }
    // The state of the sensor at `position` of the standard server's list
    // (its number).
    void state(int position, int value) {
        // Changes only what the simulated library will answer; the provider notices it at the next
        // poll.
        vrksim::set("sensors.list." + std::to_string(position) + ".state", value);
    }
    vrktest::Properties lastIndication() { return s.lastIndication("VRK_SensorIndication"); }

    SensorSession s;
};

}  // namespace

TEST(SensorEvents, RisesAndFallsWithTheirTraps) {
    struct Case {
        int from, to;
        const char* event;
        unsigned int trap;  // 0: none
    };
    // Rise and fall compare the plain numbers, not the health: 1 to 3 is a rise though both count
    // as normal, and 7 to 2 is a fall though both count as critical. States 2 and 3 have no trap,
    // so those events go out without one.
    const Case cases[] = {{1, 4, "1", 6041}, {1, 5, "1", 6040}, {4, 5, "1", 6040}, {1, 2, "1", 0},
                          {1, 3, "1", 0},    {4, 1, "2", 6042}, {5, 4, "2", 6041}, {5, 1, "2", 6042},
                          {3, 1, "2", 6042}, {7, 2, "2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Polling p;
        // The session has already stored state 1. Any other starting state needs a poll of its
        // own, which sends a rise and perhaps a trap; the traps are cleared afterwards so that
        // only the change under test is counted.
        if (c.from != 1) {
            p.state(2, c.from);
            p.poll();
        }
        smif::clearRecordedTraps();
        p.state(2, c.to);
        EXPECT_EQ(p.poll(), (Strings{c.event}));
        const auto traps = smif::recordedTraps();
        // Must be an ASSERT: on a wrong count the test stops before traps[0] is read from an empty
        // list.
        ASSERT_EQ(traps.size(), c.trap ? 1u : 0u);
        if (c.trap) {
            EXPECT_EQ(traps[0].specificTrap, c.trap);
        }
        // Sent once.
        EXPECT_TRUE(p.poll().empty());
    }
}

TEST(SensorEvents, ReadsThatChangeNothing) {
    Polling p;
    // A state of 0 and a failing read are not states.
    p.state(2, 0);
    EXPECT_TRUE(p.poll().empty());
    vrksim::setFault("sensors.getState[2]", vrksim::Fault{});
    EXPECT_TRUE(p.poll().empty());
    // Neither the 0 nor the failed read replaced the stored 1, so the sensor still reports OK.
    EXPECT_EQ(p.s.get(p.s.sensorPath(2)).text("OperationalStatus"), "{2}");
    // The read has to work again, or the new reading set below would not be fetched.
    vrksim::clearFaults();
    // The reading is refreshed on every poll that reads a state.
    vrksim::set("sensors.list.2.state", 1);
    // The state equals the stored one, so the poll sends no event, yet the reading is taken over
    // and cut to 55.
    vrksim::set("sensors.list.2.reading", 55.5);
    EXPECT_TRUE(p.poll().empty());
    EXPECT_EQ(p.s.get(p.s.sensorPath(2)).text("CurrentReading"), "55");
}

// Health does not follow the size of the number: 1 and 3 are normal, while 2, 4, 5 and the
// unlisted 9 are critical. One critical sensor among normal ones is enough to turn the whole
// collection to 6.
TEST(SensorEvents, HealthAndTheCollectionByState) {
    struct Case {
        int state;
        const char* health;
        const char* current;
        const char* operational;
    };
    const Case cases[] = {{1, "5", "Normal", "{2}"},    {3, "5", "Normal", "{2}"},
                          {2, "20", "Critical", "{6}"}, {4, "20", "Critical", "{6}"},
                          {5, "20", "Critical", "{6}"}, {9, "20", "Critical", "{6}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Polling p;
        p.state(4, c.state);
        p.poll();
        const CimObject sensor = p.s.get(p.s.sensorPath(4));
        EXPECT_EQ(sensor.text("HealthState"), c.health);
        EXPECT_EQ(sensor.text("CurrentState"), c.current);
        EXPECT_EQ(sensor.text("OperationalStatus"), c.operational);
        EXPECT_EQ(p.s.get(p.s.collectionPath()).text("GroupOperationalStatus"), c.operational);
        const auto posted = p.s.postedStatuses();
        // One posting comes from the poll in Polling's constructor and one from the poll above.
        // The last one reflects the new state.
        ASSERT_EQ(posted.size(), 2u);  // one posting per poll
        // Takes the digit out of the expected text: "{6}"[1] is '6', which gives 6. This works
        // only for statuses of one digit.
        EXPECT_EQ(posted.back(),
                  (std::pair<std::string, int>{"VRK_SensorCollection", c.operational[1] - '0'}));
    }
}

// The state is stored even while nothing may be sent. The rise to 4 is therefore lost and not sent
// late once indications return, but the later fall to 1 is measured from the stored 4 and gives
// event 2.
TEST(SensorEvents, DisabledIndicationsStillFollowTheState) {
    Polling p;
    p.s.disableIndications();
    p.state(2, 4);
    EXPECT_TRUE(p.poll().empty());
    EXPECT_EQ(p.s.get(p.s.sensorPath(2)).text("OperationalStatus"), "{6}");
    p.s.enableIndications();
    EXPECT_TRUE(p.poll().empty());
    p.state(2, 1);
    EXPECT_EQ(p.poll(), (Strings{"2"}));
}

TEST(SensorEvents, HeartBeatOnlyWithTheFlagAtStartAndIndicationsOn) {
    SensorSession s;
    // Created before the first request, since the flag counts only if it is there when the
    // provider starts.
    s.createFlagFile("/tmp/VRK.heartbeats");
    s.names("VRK_NumericSensor");
    // With the flag present but indications off, this pass sends no heart beat; it does store the
    // first states, so the change to 4 below counts as a rise.
    s.performWork();
    EXPECT_TRUE(s.events().empty());
    s.enableIndications();
    vrksim::set("sensors.list.2.state", 4);
    s.performWork();
    // Nothing has changed since the previous pass, so it adds only a second heart beat, the last
    // "100" in the list.
    s.performWork();
    // The heart beat comes before the sensors are polled.
    EXPECT_EQ(s.events(), (Strings{"100", "1", "100"}));
    const auto delivered = s.indications("VRK_SensorIndication");
    const vrktest::Properties beat =
        vrktest::propertiesOf(CmpiCpp::CmpiInstance(delivered.back().instance.get()));
    // Six entries, the first -1 and the others empty: the form of the list when an indication has
    // no trap.
    EXPECT_EQ(beat.at("IndicationOIDs"), "{-1,,,,,}");
    EXPECT_EQ(beat.count("AlertingManagedElement") ? beat.at("AlertingManagedElement") : "", "");
    // The id is the part of the identifier after its last colon. It differs from one indication to
    // the next, so the expected summary is built from it.
    const std::string id =
        beat.at("IndicationIdentifier").substr(beat.at("IndicationIdentifier").rfind(':') + 1);
    EXPECT_EQ(beat.at("Summary"), "Sensor Heart Beat indication Id:" + id);
    EXPECT_EQ(beat.count("TrapID"), 0u);
}

TEST(SensorEvents, AnIa64MachineSendsOnlyTheHeartBeat) {
    SensorSession s;
    // Set before the provider starts, so that it sees the ia64 machine from its first request on.
    vrksim::set("server.machine", "ia64");
    s.createFlagFile("/tmp/VRK.heartbeats");
    s.names("VRK_NumericSensor");
    s.enableIndications();
    // Stores the normal state. Without this pass the 4 would be the first state read and would be
    // silent on any machine.
    s.performWork();
    vrksim::set("sensors.list.2.state", 4);
    LogCapture log;
    s.performWork();
    EXPECT_EQ(s.events(), (Strings{"100", "100"}));
    // The rise was noticed, and the log shows why it was not sent: the catalogue has no record for
    // event 1. The sender returns before it builds the trap, so no trap is recorded either.
    EXPECT_TRUE(log.contains("No DB record for EventID: 1"));
    EXPECT_TRUE(smif::recordedTraps().empty());
}

TEST(SensorEvents, TheTestFlagFlipsTheStatesOnlyAsARootOwnedFile) {
    enum Flag { None, RootOwned, UserOwned, LinkToRootOwned };
    struct Case {
        const char* name;
        Flag flag;
        Strings events;  // over three polls after the first
        const char* status;
    };
    // With the flag honoured, the first pass finds 0 stored and takes 1; the next three take 4, 1
    // and 4. That is a rise, a fall and a rise, ending at status 6. In the other cases the state
    // stays at 1.
    const Case cases[] = {{"no flag", None, {}, "{2}"},
                          {"root-owned", RootOwned, {"1", "2", "1"}, "{6}"},
                          {"owned by a user", UserOwned, {}, "{2}"},
                          {"a link to a root-owned file", LinkToRootOwned, {}, "{2}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SensorSession s;
        s.sensors(R"({"list": [{"state": 1, "reading": 30, "name": "Only", "locationCode": 5}]})");
        // The provider's path is mapped into the session's own tree, so the flag is created there,
        // together with its directory, and not in the real /tmp.
        const std::string flag = VRK::sys::mapPath("/tmp/VRKSensor.test");
        std::filesystem::create_directories(std::filesystem::path(flag).parent_path());
        // The temporary stream closes at the end of the statement, so the file exists before its
        // owner is changed. It belongs to the user running the test, so the root-owned case needs
        // the test to run as root.
        if (c.flag == RootOwned || c.flag == UserOwned) std::ofstream(flag).put('\n');
        if (c.flag == UserOwned) {
            // Giving a file to another user also takes root's rights; without them the test stops
            // here.
            ASSERT_EQ(::chown(flag.c_str(), 1000, 1000), 0);
        }
        if (c.flag == LinkToRootOwned) {
            const std::string target = s.root() + "/root-owned";
            std::ofstream(target).put('\n');
            // Link and target are both made by the same user, so only the fact that the flag is a
            // link sets this case apart from the accepted one.
            std::filesystem::create_symlink(target, flag);
        }
        s.names("VRK_NumericSensor");
        s.enableIndications();
        s.performWork();  // stores 1 (or the flipped 1)
        EXPECT_TRUE(s.events().empty());
        for (int i = 0; i < 3; ++i) s.performWork();
        EXPECT_EQ(s.events(), c.events);
        EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), c.status);
    }
}

namespace {

// Builds the expected table OID independently of the sender's own helper; `n` counts from 0 and
// the row from 1.
std::vector<uint32_t> column(uint32_t c, uint32_t n) {
    return VRK::enterpriseOid({6, 2, 6, 8, 1, 1, c, 0, n + 1});
}

}  // namespace

TEST(SensorEvents, TrapsByteForByte) {
    const std::string e = VRK::enterpriseOidText();
    struct Case {
        const char* name;
        int sensor, before, after;
        unsigned int trap;
        // `location` is the value after conversion: code 3 becomes 4, code 22 becomes 9, and a
        // sensor that gives none reports 1.
        uint32_t flags, location;
    };
    // Sensor 0 measures code 22, sensor 2 code 3, sensor 6 gives none.
    const Case cases[] = {{"sensor 2 degraded", 2, 1, 4, 6041, 12, 4},
                          {"sensor 0 failed", 0, 1, 5, 6040, 12, 9},
                          {"sensor 6 back to normal", 6, 4, 1, 6042, 8, 1},
                          {"sensor 2 from failed to degraded", 2, 5, 4, 6041, 12, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polling p;
        if (c.before != 1) {
            p.state(c.sensor, c.before);
            p.poll();
        }
        smif::clearRecordedTraps();
        p.state(c.sensor, c.after);
        p.poll();
        const auto traps = smif::recordedTraps();
        ASSERT_EQ(traps.size(), 1u);
        const uint32_t n = static_cast<uint32_t>(c.sensor);
        const bool degraded = c.trap == 6041;
        // The bindings every trap starts with: trap number, flags and the standard MIB-2 sysName.
        // The host name is exactly 16 bytes long, with no terminator.
        std::vector<vrktest::ExpectedBinding> want = {
            {VRK::enterpriseOid({0, c.trap}), bytesOf(c.trap)},
            {VRK::enterpriseOid({11, 2, 11, 1}), bytesOf(c.flags)},
            {{1, 3, 6, 1, 2, 1, 1, 5}, textBytes("vrk-sim-standard", 16), 4}};
        // Order counts here: the extra binding of the degraded trap stands before the two table
        // columns, not after them.
        if (degraded) want.push_back({VRK::enterpriseOid({6, 2, 6, 2}), bytesOf(3)});
        want.push_back({column(2, n), bytesOf(0)});
        want.push_back({column(3, n), bytesOf(c.location)});
        vrktest::expectTrap(traps[0], c.trap, want);
        const vrktest::Properties i = p.lastIndication();
        const std::string m = std::to_string(n + 1);
        // The list has six places. The first holds the trap's OID, and the two for flags and
        // sysName stay empty, which explains the three commas.
        std::string oids = "{" + e + ".0." + std::to_string(c.trap) + ",,,";
        if (degraded) oids += e + ".6.2.6.2,";
        // A degraded trap fills all six places and ends with the location's OID. The others have
        // one binding fewer, so -1 follows their last OID.
        oids += e + ".6.2.6.8.1.1.2.0." + m + "," + e + ".6.2.6.8.1.1.3.0." + m + (degraded ? "}" : ",-1}");
        EXPECT_EQ(i.at("IndicationOIDs"), oids);
        EXPECT_EQ(i.at("TrapID"), std::to_string(c.trap));
        EXPECT_EQ(i.at("tvxHoTrapFlags"), std::to_string(c.flags));
        EXPECT_EQ(i.at("sysName"), "vrk-sim-standard");
        if (degraded) {
            // Joins three values for one comparison: varbind3 is 3, varbind4 is 0 and the location
            // follows the slash, so sensor 2 gives "30/4".
            EXPECT_EQ(i.at("varbind3") + i.at("varbind4") + "/" + i.at("varbind5"),
                      "30/" + std::to_string(c.location));
        } else {
            EXPECT_EQ(i.at("varbind3") + "/" + i.at("varbind4"), "0/" + std::to_string(c.location));
            EXPECT_EQ(i.count("varbind5"), 0u);
        }
    }
}

TEST(SensorEvents, TheTextsOfAnEvent) {
    Polling p;
    p.state(1, 4);
    p.poll();
    const vrktest::Properties rise = p.lastIndication();
    EXPECT_EQ(
        rise.at("Description"),
        "A temperature sensor has detected that the temperature has exceeded the normal operating range. Temperature Sensor CPU 1");
    EXPECT_EQ(rise.at("PerceivedSeverity"), "5");
    EXPECT_EQ(rise.at("VariableNames"), "{UpperThresholdCritical,UpperThresholdFatal}");
    // The event carries the thresholds with their fractions, whereas the sensor's instance shows
    // the same two as 90 and 100.
    EXPECT_EQ(rise.at("VariableValues"), "{90.7,100.2}");
    EXPECT_NE(rise.at("AlertingManagedElement").find("DeviceID=\"VRK_NumericSensor:1\""), std::string::npos);
    EXPECT_EQ(rise.at("AlertingElementFormat"), "2");
    p.state(1, 1);
    p.poll();
    const vrktest::Properties fall = p.lastIndication();
    EXPECT_EQ(fall.at("PerceivedSeverity"), "2");
    // Only event 1 carries threshold variables, so a fall must not have the property at all.
    EXPECT_EQ(fall.count("VariableNames"), 0u);
    EXPECT_EQ(
        fall.at("Description"),
        "A temperature sensor has detected that the temperature has returned to the normal operating range. Temperature Sensor CPU 1");
}

TEST(SensorEvents, FailedHandOversAreLoggedAndTheIndicationStillGoes) {
    Polling p;
    // The management processor now answers the trap with an error. The rise must still be
    // delivered, and its instance keeps the TrapID of the trap that failed.
    vrksim::set("mp.trapErrorCode", 5);
    LogCapture log;
    p.state(2, 5);
    EXPECT_EQ(p.poll(), (Strings{"1"}));
    EXPECT_TRUE(log.contains("Failed sending snmp trap to Lumo 6040"));
    EXPECT_EQ(p.lastIndication().at("TrapID"), "6040");
    vrksim::Fault once;
    // The fault hits a single delivery, the one for the fall to 1 below. The event is then missing
    // from the delivered ones, and the log must hold exactly one line about it.
    once.mode = vrksim::Fault::Mode::Once;
    once.rc = 1;
    vrksim::setFault("host.deliverIndication", once);
    p.state(2, 1);
    EXPECT_TRUE(p.poll().empty());
    EXPECT_EQ(log.count("indication send failure"), 1u);
}

// A controller's change detection on the simulated controllers: each state
// change made between two refreshes raises exactly its alerts and traps,
// once; the first pass reports what was already faulty; and the worker
// turns removed and returned drives into removed and re-created instances;
// and what the provider gives back as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "ArraySim.h"
#include "CountedInstances.h"
#include "InternalKelvoArrayControllerMRA.h"
#include "KelvoArrayController.h"
#include "KelvoArrayCreation.h"
#include "KelvoArrayTestSupport.h"
#include "LogCapture.h"
#include "PluginSession.h"
#include "ProviderTeardown.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "VRKKelvoArrayProvider.h"
#include "VRKUtil.h"
#include "VRK_KAArrayController.h"
#include "WorkerPass.h"

namespace {

struct Alert {
    std::string cls;
    std::string event;
    bool operator==(const Alert& o) const { return cls == o.cls && event == o.event; }
};
std::ostream& operator<<(std::ostream& out, const Alert& a) { return out << a.cls << " " << a.event; }

const char* const senderClasses[] = {"VRK_KelvoArrayIndication",
                                     "VRK_KelvoArrayCntlrIndication",
                                     "VRK_KelvoArrayStorageVolumeIndication",
                                     "VRK_KelvoArrayDiskDriveIndication",
                                     "VRK_KelvoArrayStorageEnclosureIndication",
                                     "VRK_KelvoArrayStorageEnclosureTempIndication"};

class ChangeDetection : public ::testing::Test {
protected:
    explicit ChangeDetection(const char* server = "standard")
        : s(server, "cimom-kelvoarray", "VRKKelvoArray") {}
    void SetUp() override {
        VRK::VRKUtil::setBroker(s.broker());
        mra.reset(internalKelvoArrayControllerMRAFactory(logger));
        ASSERT_TRUE(mra);
        controller = mra->getFirstData();
        ASSERT_NE(nullptr, controller);
        VRK::seedSnapshot(logger, controller);
        instance = std::make_unique<VRK::VRK_KAArrayController>(logger, "root/qzx", 1, controller);
        smif::clearRecordedTraps();
    }
    void TearDown() override {
        instance.reset();
        mra.reset();
    }

    // Refreshes the controller, runs the change detection and returns the
    // alerts and trap numbers it raised.
    std::pair<std::vector<Alert>, std::vector<uint32_t>> poll(bool indications = true) {
        controller->refresh(nullptr);
        VRK::KelvoArrayChanges changes;
        instance->manageDynamic(indications, context, changes);
        last = changes;
        vrktest::expectAlertsDeclared(s.host());
        return {fresh(), traps()};
    }
    std::vector<Alert> fresh() {
        std::vector<Alert> all;
        for (const char* cls : senderClasses) {
            const std::vector<std::string> ids = s.eventIds(cls);
            for (std::size_t i = seen[cls]; i < ids.size(); ++i) all.push_back({cls, ids[i]});
            seen[cls] = ids.size();
        }
        return all;
    }
    std::vector<uint32_t> traps() {
        std::vector<uint32_t> numbers;
        flags.clear();
        volumeStatus = 0;
        for (const auto& t : smif::recordedTraps()) {
            numbers.push_back(t.specificTrap);
            // Every trap of the plug-in carries its flags in its second
            // binding; the volume trap its status in its seventh.
            const auto integer = [&](std::size_t at) {
                uint32_t value = 0;
                if (at < t.bindings.size())
                    for (std::size_t i = t.bindings[at].value.size(); i-- > 0;)
                        value = value << 8 | t.bindings[at].value[i];
                return value;
            };
            flags.push_back({t.specificTrap, integer(1)});
            if (t.specificTrap == 3034) volumeStatus = integer(6);
        }
        smif::clearRecordedTraps();
        return numbers;
    }
    void set(const std::string& key, const std::string& value) {
        vrksim::set("array.controllers.0." + key, vrksim::parseValue(value));
    }

    // A change made between two polls, what the second raises (alerts, and
    // traps with their flags) and, for a volume trap, the status it carries.
    struct Row {
        const char* what;
        std::function<void()> change;
        std::vector<Alert> alerts;
        std::vector<std::pair<uint32_t, uint32_t>> traps;  // number, flags
        uint32_t volumeStatus = 0;
    };
    // Each row in turn: its alerts and traps come once, and a poll after
    // it raises nothing.
    void expectEachOnce(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            row.change();
            const auto raised = poll();
            EXPECT_EQ(row.alerts, raised.first);
            EXPECT_EQ(row.traps, flags);
            EXPECT_EQ(row.volumeStatus, volumeStatus);
            const auto again = poll();
            EXPECT_TRUE(again.first.empty()) << "raised twice";
            EXPECT_TRUE(again.second.empty());
        }
    }

    vrktest::PluginSession s;
    Logger logger{"VRKKelvoArray"};
    const CmpiCpp::CmpiContext context;
    std::unique_ptr<InternalKelvoArrayControllerMRA> mra;
    KelvoArrayController* controller = nullptr;
    std::unique_ptr<VRK::VRK_KAArrayController> instance;
    std::map<std::string, std::size_t> seen;
    VRK::KelvoArrayChanges last;
    std::vector<std::pair<uint32_t, uint32_t>> flags;  // of the last poll's traps: number, flags
    uint32_t volumeStatus = 0;                         // of the last poll's volume trap
};

const char ctl[] = "VRK_KelvoArrayIndication";
const char status[] = "VRK_KelvoArrayCntlrIndication";
const char volume[] = "VRK_KelvoArrayStorageVolumeIndication";
const char drive[] = "VRK_KelvoArrayDiskDriveIndication";
const char box[] = "VRK_KelvoArrayStorageEnclosureIndication";
const char temp[] = "VRK_KelvoArrayStorageEnclosureTempIndication";

}  // namespace

TEST_F(ChangeDetection, EachChangeRaisesItsAlertsAndTrapsOnce) {
    ASSERT_TRUE(poll().first.empty()) << "a healthy server starts without alerts";
    struct Row {
        const char* what;
        std::function<void()> change;
        std::vector<Alert> alerts;
        std::vector<uint32_t> traps;
        // For a change that raises nothing: the log line that shows it was seen.
        const char* seen = nullptr;
    };
    const std::vector<Row> rows = {
        // A failed battery puts the controller in error; charging makes it
        // degraded, which raises nothing of its own.
        {"battery failed",
         [] { arraysim::setBattery(0, "failed"); },
         {{ctl, "8"}, {status, "2"}},
         {3015, 3040}},
        {"battery charging", [] { arraysim::setBattery(0, "charging"); }, {{ctl, "7"}}, {}},
        {"battery OK", [] { arraysim::setBattery(0, "ok"); }, {{ctl, "6"}, {status, "1"}}, {3015}},
        {"cache temporarily disabled",
         [this] { set("cache.status", "\"temporarilyDisabled\""); },
         {{ctl, "10"}},
         {3038}},
        {"cache OK", [this] { set("cache.status", "\"ok\""); }, {{ctl, "9"}, {status, "1"}}, {3015, 3038}},
        {"fans degraded", [] { arraysim::setFans(0, 1, "degraded"); }, {{box, "305"}}, {8029}},
        {"fans failed", [] { arraysim::setFans(0, 1, "failed"); }, {{box, "306"}}, {8029}},
        {"fans OK", [] { arraysim::setFans(0, 1, "ok"); }, {{box, "304"}}, {8029}},
        {"power non-redundant", [] { arraysim::setPower(0, 1, "nonRedundant"); }, {{box, "301"}}, {8031}},
        {"power redundant", [] { arraysim::setPower(0, 1, "redundant"); }, {{box, "302"}}, {8031}},
        {"power degraded", [] { arraysim::setPower(0, 1, "degraded"); }, {{box, "303"}}, {8031}},
        {"temperature warning", [] { arraysim::setTemperature(0, 1, "warning"); }, {{temp, "308"}}, {8010}},
        {"temperature critical", [] { arraysim::setTemperature(0, 1, "critical"); }, {{temp, "309"}}, {8009}},
        {"temperature OK", [] { arraysim::setTemperature(0, 1, "ok"); }, {{temp, "307"}}, {8011}},
        {"SSD at the 5 percent threshold",
         [this] { set("physicalDrives.6.ssd.endurance", "9500"); },
         {{drive, "210"}},
         {3049}},
        {"SSD at the 2 percent threshold",
         [this] { set("physicalDrives.6.ssd.endurance", "9800"); },
         {{drive, "209"}},
         {3049}},
        {"SSD worn out",
         [this] { set("physicalDrives.6.ssd.endurance", "10001"); },
         {{drive, "206"}},
         {3049}},
        {"SSD back to OK", [this] { set("physicalDrives.6.ssd.endurance", "0"); }, {{drive, "208"}}, {3049}},
        {"predictive failure",
         [this] { set("physicalDrives.2.predictiveFailure", "true"); },
         {{drive, "204"}},
         {3046}},
        {"drive out of service",
         [] { arraysim::failDrive(0, 1); },
         {{volume, "103"}, {drive, "202"}},
         {3046, 3034}},
        // Drives outside every volume: carrier authentication, secure erase
        // and a failed second path.
        {"drive not authenticated",
         [this] { set("physicalDrives.8.carrier.authentication", "2"); },
         {{drive, "205"}},
         {3046}},
        {"drive authenticated again",
         [this] { set("physicalDrives.8.carrier.authentication", "1"); },
         {{drive, "201"}},
         {3046}},
        {"erase in progress",
         [this] { set("physicalDrives.8.erase.status", "2"); },
         {{drive, "212"}},
         {3046}},
        {"erase completed", [this] { set("physicalDrives.8.erase.status", "3"); }, {{drive, "213"}}, {3046}},
        {"erased drive back to OK",
         [this] { set("physicalDrives.8.erase.status", "0"); },
         {{drive, "201"}},
         {3046}},
        {"path in error after OK",
         [this] {
             set("physicalDrives.7.paths",
                 R"([{"port": "2I", "box": 1, "active": true}, {"port": "1I", "box": 1, "failed": true}])");
         },
         {},
         {},
         "New: Path In Error (32771)"},
        {"OK after path in error",
         [this] { set("physicalDrives.7.paths.1.failed", "false"); },
         {},
         {},
         "Old: Path In Error (32771), New: OK (1)"},
        // With encryption on, the CSP NVRAM status first reads OK. Self-test
        // and CSP NVRAM failures put the controller in error; a passing
        // self-test has no alert of its own.
        {"encryption turned on", [this] { set("encryption.supported", "true"); }, {{ctl, "15"}}, {}},
        {"encryption self-test failed",
         [this] { set("encryption.flags", "8"); },
         {{ctl, "14"}, {status, "2"}},
         {3015}},
        {"encryption self-test passed", [this] { set("encryption.flags", "0"); }, {{status, "1"}}, {3015}},
        {"CSP NVRAM failed", [this] { set("encryption.flags", "16"); }, {{ctl, "16"}, {status, "2"}}, {3015}},
        {"CSP NVRAM OK", [this] { set("encryption.flags", "0"); }, {{ctl, "15"}, {status, "1"}}, {3015}},
        // A cache state that only degrades the controller raises nothing;
        // its return to OK is a status change.
        {"controller degraded", [this] { set("cache.stateFlags", "2048"); }, {}, {}, "New: Degraded (2)"},
        {"controller OK again", [this] { set("cache.stateFlags", "0"); }, {{status, "1"}}, {3015}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.change();
        LogCapture log;
        const auto [alerts, traps] = poll();
        EXPECT_EQ(row.alerts, alerts);
        EXPECT_EQ(row.traps, traps);
        if (row.seen) {
            EXPECT_TRUE(log.contains(row.seen)) << log.dump();
        }
        const auto again = poll();
        EXPECT_TRUE(again.first.empty()) << "raised twice";
        EXPECT_TRUE(again.second.empty());
    }
}

TEST_F(ChangeDetection, RecoveriesRebuildsAndCacheStatesRaiseTheirAlertsWithTheirTrapFlags) {
    ASSERT_TRUE(poll().first.empty());
    // A drive fails (its RAID 5 volume goes into interim recovery), comes
    // back, the spare rebuilds and the volume recovers; the cache goes
    // through its states; the mirror fails.
    const std::vector<Row> rows = {
        {"drive out of service",
         [] { arraysim::failDrive(0, 1); },
         {{volume, "103"}, {drive, "202"}},
         {{3046, 16}, {3034, 12}},
         5},
        {"drive back in service",
         [this] { set("physicalDrives.1.inService", "true"); },
         {{drive, "201"}},
         {{3046, 8}},
         0},
        {"rebuilding onto the spare",
         [] { arraysim::startRebuild(0, 0, 3); },
         {{volume, "103"}, {drive, "203"}},
         {{3034, 12}},
         7},
        {"volume back to OK",
         [] { arraysim::finishRebuild(0, 0); },
         {{volume, "101"}, {drive, "201"}},
         {{3046, 8}, {3034, 8}},
         2},
        {"cache permanently disabled",
         [this] { set("cache.status", "\"permanentlyDisabled\""); },
         {{ctl, "11"}, {status, "2"}},
         {{3015, 16}, {3038, 12}},
         0},
        {"cache not configured",
         [this] { set("cache.status", "\"notConfigured\""); },
         {{ctl, "12"}, {status, "1"}},
         {{3015, 8}, {3038, 16}},
         0},
        {"cache OK", [this] { set("cache.status", "\"ok\""); }, {{ctl, "9"}}, {{3038, 8}}, 0},
        {"mirror failed", [this] { set("logicalDrives.1.status", "1"); }, {{volume, "102"}}, {{3034, 16}}, 1},
    };
    expectEachOnce(rows);
}

TEST_F(ChangeDetection, EachVolumeStateRaisesItsEventWithItsTrapStatus) {
    ASSERT_TRUE(poll().first.empty());
    // The mirror and the data volume share drives 4 and 5: a failed path of
    // drive 4 puts both in error; the drive's own path alert is not sent.
    // Then the mirror goes through the states that have events of their own.
    const std::vector<Row> rows = {
        {"a shared drive's path in error",
         [this] { set("physicalDrives.4.paths.1.failed", "true"); },
         {{volume, "104"}, {volume, "104"}},
         {{3034, 12}, {3034, 12}},
         15},
        {"the path restored",
         [this] { set("physicalDrives.4.paths.1.failed", "false"); },
         {{volume, "101"}, {volume, "101"}},
         {{3034, 8}, {3034, 8}},
         2},
        {"expanding", [this] { set("logicalDrives.1.status", "10"); }, {{volume, "105"}}, {{3034, 12}}, 12},
        {"queued for expansion",
         [this] { set("logicalDrives.1.status", "12"); },
         {{volume, "106"}},
         {{3034, 12}},
         14},
        {"not yet available",
         [this] { set("logicalDrives.1.status", "11"); },
         {{volume, "107"}},
         {{3034, 12}},
         13},
        {"encrypted, no controller key",
         [this] { set("logicalDrives.1.status", "20"); },
         {{volume, "108"}},
         {{3034, 16}},
         20},
        {"transforming to encrypted",
         [this] { set("logicalDrives.1.status", "22"); },
         {{volume, "109"}},
         {{3034, 12}},
         1},
        {"encrypted, controller encryption off",
         [this] { set("logicalDrives.1.status", "24"); },
         {{volume, "110"}},
         {{3034, 16}},
         24},
        {"parity initialisation in progress",
         [this] { set("logicalDrives.1.status", "18"); },
         {{volume, "111"}},
         {{3034, 12}},
         18},
        {"parity initialisation queued",
         [this] { set("logicalDrives.1.status", "19"); },
         {{volume, "112"}},
         {{3034, 12}},
         19},
        {"rekey in progress",
         [this] { set("logicalDrives.1.status", "23"); },
         {{volume, "113"}},
         {{3034, 12}},
         1},
        {"back to OK", [this] { set("logicalDrives.1.status", "0"); }, {{volume, "101"}}, {{3034, 8}}, 2},
    };
    expectEachOnce(rows);
}

TEST_F(ChangeDetection, TheFirstPassReportsAnUnauthenticatedDriveButNotAPathInError) {
    instance.reset();
    mra.reset();
    set("physicalDrives.8.carrier.authentication", "2");
    set("physicalDrives.7.paths",
        R"([{"port": "2I", "box": 1, "active": true}, {"port": "1I", "box": 1, "failed": true}])");
    SetUp();
    LogCapture log;
    EXPECT_EQ((std::vector<Alert>{{drive, "207"}}), poll().first);
    EXPECT_TRUE(log.contains("Status not OK: Path In Error (32771)"));
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{3046, 16}}), flags);
    EXPECT_TRUE(poll().first.empty());
}

namespace {

// The partitionable server's first controller: a RAID 5 volume of eight
// drives in two shelves, a battery-backed cache.
class PartitionableChanges : public ChangeDetection {
protected:
    PartitionableChanges() : ChangeDetection("partitionable") {}
};

}  // namespace

TEST_F(PartitionableChanges, EachChangeRaisesItsAlertsAndTrapsOnce) {
    // Its encryption self-test has failed (flags bit 3) from the start:
    // the first pass reports it.
    EXPECT_EQ((std::vector<Alert>{{ctl, "14"}}), poll().first);
    const std::vector<Row> rows = {
        {"drive out of service",
         [] { arraysim::failDrive(0, 6); },
         {{volume, "103"}, {drive, "202"}},
         {{3046, 16}, {3034, 12}},
         5},
        // Its status is already Error (the self-test): no status alert.
        {"battery failed", [] { arraysim::setBattery(0, "failed"); }, {{ctl, "8"}}, {{3040, 16}}},
        {"battery OK", [] { arraysim::setBattery(0, "ok"); }, {{ctl, "6"}}, {}},
        {"fans failed in the second shelf",
         [] { arraysim::setFans(0, 1, "failed"); },
         {{box, "306"}},
         {{8029, 16}}},
        {"temperature critical",
         [] { arraysim::setTemperature(0, 0, "critical"); },
         {{temp, "309"}},
         {{8009, 16}}},
        {"predictive failure",
         [this] { set("physicalDrives.2.predictiveFailure", "true"); },
         {{drive, "204"}},
         {{3046, 12}}},
    };
    expectEachOnce(rows);
}

TEST_F(ChangeDetection, IndicationsOffKeepTheControllerAlertsOnly) {
    poll(false);
    arraysim::setBattery(0, "failed");
    arraysim::setFans(0, 1, "failed");
    const auto [alerts, traps] = poll(false);
    EXPECT_EQ((std::vector<Alert>{{ctl, "8"}}), alerts);
    EXPECT_EQ((std::vector<uint32_t>{3040}), traps);
}

TEST_F(ChangeDetection, TheFirstPassReportsWhatWasFaultyBeforeTheStart) {
    // A controller that starts with a failed battery and a degraded fan.
    instance.reset();
    mra.reset();
    arraysim::setBattery(0, "failed");
    arraysim::setFans(0, 1, "degraded");
    SetUp();
    const auto [alerts, traps] = poll();
    EXPECT_EQ((std::vector<Alert>{{ctl, "8"}, {box, "305"}}), alerts);
    EXPECT_EQ((std::vector<uint32_t>{3040, 8029}), traps);
    EXPECT_TRUE(poll().first.empty());
}

TEST_F(ChangeDetection, RemovedAndReturnedDrivesAreListed) {
    poll();
    arraysim::json doc = arraysim::description();
    const arraysim::json removed = doc["controllers"][0]["physicalDrives"][7];
    doc["controllers"][0]["physicalDrives"].erase(7);
    arraysim::storeDescription(doc);
    poll();
    ASSERT_EQ(1u, last.removedDrives.size());
    EXPECT_EQ("KQ7S0A1000008", last.removedDrives[0].getSerialNumber());
    EXPECT_TRUE(last.newDrives.empty());
    EXPECT_EQ(8u, last.drives.size());

    doc["controllers"][0]["physicalDrives"].insert(doc["controllers"][0]["physicalDrives"].begin() + 7,
                                                   removed);
    arraysim::storeDescription(doc);
    poll();
    ASSERT_EQ(1u, last.newDrives.size());
    EXPECT_TRUE(last.removedDrives.empty());
    poll();
    EXPECT_TRUE(last.newDrives.empty());
    EXPECT_EQ(9u, last.drives.size());
}

using WorkerProvider = kelvoarraytest::TestProvider;

// The provider made in the test's process on a simulated server, and its
// worker's runs.
struct Worker {
    explicit Worker(const char* server) : s(server, "cimom-kelvoarray", "VRKKelvoArray") {
        VRK::VRKUtil::setBroker(s.broker());
    }
    WorkerProvider& start() {
        p = std::make_unique<WorkerProvider>(s.broker(), logger);
        return *p;
    }
    // Refreshes every controller, as the data layer's monitor does, and
    // runs the worker.
    unsigned int run() {
        p->refresh();
        return p->performWork(context);
    }

    vrktest::PluginSession s;
    Logger logger{"VRKKelvoArray"};
    // A context of the plug-in's, as a call into it has one: the host takes
    // the worker's status post from no other.
    const CmpiCpp::CmpiContext context{s.host().pluginContext("VRKKelvoArray")};
    std::unique_ptr<WorkerProvider> p;
};

TEST(KelvoArrayWorker, ARemovedDriveTakesItsInstancesAndReturnsWithOneSet) {
    Worker w("standard");
    WorkerProvider& p = w.start();
    const std::string serial = "KQ7S0A1000008";
    const std::vector<std::string> before = p.naming(serial);
    const std::size_t total = p.size();
    ASSERT_GE(before.size(), 8u) << "drive, firmware, location, package, statistics, extent, port, endpoint";

    {
        LogCapture log;
        EXPECT_EQ(0u, p.performWork(w.context));
        EXPECT_EQ(total, p.size()) << "a run without change creates and deletes nothing";
        // It still posts the collection's status to the base server, after
        // the provider mutex is released (the view update comes after it).
        std::vector<std::string> steps;
        for (const LogLine& line : log.lines()) {
            if (line.text == "::_updateViewClassInstances") steps.push_back("unlocked");
            if (line.text.find(
                    "method=PostStatus, in={ClassName=VRK_KAStorageSpecificCollection,Status=2}") !=
                std::string::npos)
                steps.push_back("posted");
        }
        EXPECT_EQ((std::vector<std::string>{"unlocked", "posted"}), steps);
    }

    arraysim::json doc = arraysim::description();
    const arraysim::json drive = doc["controllers"][0]["physicalDrives"][7];
    doc["controllers"][0]["physicalDrives"].erase(7);
    arraysim::storeDescription(doc);
    EXPECT_EQ(0u, w.run());
    EXPECT_TRUE(p.naming(serial).empty()) << "left: " << p.naming(serial).front();
    EXPECT_EQ(total - before.size(), p.size());

    auto& drives = doc["controllers"][0]["physicalDrives"];
    drives.insert(drives.begin() + 7, drive);
    arraysim::storeDescription(doc);
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(before, p.naming(serial));
    EXPECT_EQ(total, p.size());
}

TEST(KelvoArrayWorker, ASecondPathAndASpareThatTakesOverGainTheirLinks) {
    Worker w("standard");
    WorkerProvider& p = w.start();
    const auto count = [&](const std::string& cls, const std::string& serial) {
        std::size_t n = 0;
        for (const std::string& path : p.naming(serial))
            if (path.find(":" + cls + ".") != std::string::npos) ++n;
        return n;
    };

    // Drive 2 (bay 3, port 1I) gains a passive path through port 2I: a
    // target port (with its two associations) and the path from the 2I
    // initiator.
    const std::string serial = "KQ7S0A1000003";
    const std::size_t ports = count("VRK_KATSASPort", serial);
    const std::size_t paths = count("VRK_KASCSIInitiatorTargetLogicalUnitPath", serial);
    vrksim::set("array.controllers.0.physicalDrives.2.paths",
                vrksim::parseValue(R"([{"port": "1I", "box": 1, "active": true},
                                       {"port": "2I", "box": 1, "active": false}])"));
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(ports + 3, count("VRK_KATSASPort", serial));
    EXPECT_EQ(paths + 1, count("VRK_KASCSIInitiatorTargetLogicalUnitPath", serial));

    // The spare of the first volume takes over from a failed drive: its
    // extent is linked to the extent it replaces.
    const std::size_t links = p.naming("VRK_KASpareExtentStorageExtent").size();
    arraysim::failDrive(0, 1);
    arraysim::startRebuild(0, 0, 3);
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(links + 1, p.naming("VRK_KASpareExtentStorageExtent").size());
}

namespace {

// The paths of the storage model (root/qzx): the flat views of root/cimv2
// keep their own rules.
std::vector<std::string> model(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(out),
                 [](const std::string& p) { return p.find("/root/qzx:") != std::string::npos; });
    return out;
}

std::vector<std::string> without(const std::vector<std::string>& all, const std::vector<std::string>& gone) {
    std::vector<std::string> left;
    std::set_difference(all.begin(), all.end(), gone.begin(), gone.end(), std::back_inserter(left));
    return left;
}

}  // namespace

TEST(KelvoArrayWorker, ARemovedVolumeOrEnclosureTakesItsInstancesAndANewMemberItsLinks) {
    Worker w("standard");
    WorkerProvider& p = w.start();
    // The instances of class `cls` whose paths name `text`.
    const auto of = [&](const std::string& cls, const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& path : model(p.naming(text)))
            if (path.compare(path.find("/root/qzx:") + 10, cls.size() + 1, cls + ".") == 0)
                found.push_back(path);
        return found;
    };
    arraysim::json doc = arraysim::description();
    auto& c = doc["controllers"][0];

    // The data volume (logical drive 2) goes: its volume, setting and
    // redundancy set with every association, the cache-volume one included.
    const std::string volume = "60a5e170000c0d0000000000000000a2";
    ASSERT_FALSE(of("VRK_KAStorageVolume", volume).empty());
    ASSERT_EQ(1u, p.naming("VRK_KACacheVolumeStorageVolume").size());
    c["logicalDrives"].erase(2);
    arraysim::storeDescription(doc);
    EXPECT_EQ(0u, w.run());
    EXPECT_TRUE(model(p.naming(volume)).empty()) << "left: " << model(p.naming(volume)).front();
    EXPECT_TRUE(p.naming("VRK_KACacheVolumeStorageVolume").empty());

    // The external shelf (box 2) goes with its drive: cage, locations,
    // enclosure, processor and firmware, and their associations.
    // Box 2's objects: "1-1" in their keys (pool "1-1" is controller 1's
    // array 1).
    const auto shelf = [&] {
        std::vector<std::string> found;
        for (std::string path : model(p.naming("1-1"))) {
            for (const char* pool : {"StoragePool-1-1", "StorageCapabilities-1-1"})
                for (std::size_t at; (at = path.find(pool)) != std::string::npos;)
                    path.erase(at, std::strlen(pool));
            if (path.find("1-1") != std::string::npos) found.push_back(path);
        }
        return found;
    };
    ASSERT_GE(shelf().size(), 7u) << "enclosure, processor, firmware, cage, two locations and links";
    const std::size_t boxes = of("VRK_KAStorageEnclosure", "").size();
    c["enclosures"].erase(1);
    c["physicalDrives"].erase(8);
    arraysim::storeDescription(doc);
    EXPECT_EQ(0u, w.run());
    EXPECT_TRUE(shelf().empty()) << "left: " << shelf().front();
    EXPECT_TRUE(model(p.naming("KQ7A0D4000009")).empty());
    EXPECT_EQ(boxes - 1, of("VRK_KAStorageEnclosure", "").size());

    // Drive 4, a data drive of the mirror, joins the RAID 5 volume as a
    // data drive as well (no change of role): its extent is associated
    // with that volume.  The unassigned drive 7 becomes a data drive of
    // it: it joins pool "1" too.
    const std::string raid5 = "60a5e170000c0d0000000000000000a0";
    const auto linked = [&](const std::string& serial) {
        std::size_t n = 0;
        for (const std::string& path : of("VRK_KAStorageExtentStorageVolume", serial))
            n += path.find(raid5) != std::string::npos;
        return n;
    };
    ASSERT_EQ(0u, linked("KQ7S0B2000005"));
    ASSERT_EQ(0u, linked("KQ7S0A1000008"));
    const std::size_t pooled = of("VRK_KAStoragePoolStorageExtent", "KQ7S0A1000008").size();
    c["logicalDrives"][0]["dataDrives"] = {0, 1, 2, 4, 7};
    arraysim::storeDescription(doc);
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(1u, linked("KQ7S0B2000005"));
    EXPECT_EQ(1u, linked("KQ7S0A1000008"));
    EXPECT_EQ(pooled + 1, of("VRK_KAStoragePoolStorageExtent", "KQ7S0A1000008").size());
}

namespace {

// A drive of the first controller taken out of the server's description
// (its number is its position) and put back where it was.
struct PulledDrive {
    PulledDrive(arraysim::json& doc, std::size_t number)
        : doc(doc), number(number), drive(drives().at(number)) {
        EXPECT_EQ(number, drive["number"]);
        drives().erase(number);
        arraysim::storeDescription(doc);
    }
    void putBack() {
        drives().insert(drives().begin() + static_cast<std::ptrdiff_t>(number), drive);
        arraysim::storeDescription(doc);
    }
    arraysim::json& drives() { return doc["controllers"][0]["physicalDrives"]; }

    arraysim::json& doc;
    const std::size_t number;
    const arraysim::json drive;
};

}  // namespace

TEST(KelvoArrayWorker, ARedundancySetStaysWhileTheControllerListsItsSpare) {
    // The RAID 5 volume: data drives 0 to 2, spare drive 3.
    Worker w("standard");
    WorkerProvider& p = w.start();
    const std::string set = "VRK_KAStorageRedundancySet-60a5e170000c0d0000000000000000a0";
    const auto count = [&](const std::string& cls) {
        std::size_t n = 0;
        for (const std::string& path : model(p.naming(set)))
            n += path.compare(path.find("/root/qzx:") + 10, cls.size() + 1, cls + ".") == 0;
        return n;
    };
    ASSERT_EQ(1u, count("VRK_KAStorageRedundancySet"));
    ASSERT_EQ(3u, count("VRK_KAStorageRedundancySetStorageExtent"));

    // The spare is pulled, but the volume still lists it.
    arraysim::json doc = arraysim::description();
    PulledDrive spare(doc, 3);
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(1u, count("VRK_KAStorageRedundancySet"));
    EXPECT_EQ(3u, count("VRK_KAStorageRedundancySetStorageExtent"));

    // It comes back, and the volume stops listing it: the set and its links go.
    spare.putBack();
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(1u, count("VRK_KAStorageRedundancySet"));
    doc["controllers"][0]["logicalDrives"][0]["spareDrives"] = arraysim::json::array();
    doc["controllers"][0]["logicalDrives"][0]["spareAvailable"] = false;
    arraysim::storeDescription(doc);
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(0u, count("VRK_KAStorageRedundancySet"));
    EXPECT_EQ(0u, count("VRK_KAStorageRedundancySetStorageExtent"));
}

TEST(KelvoArrayWorker, TwoDrivesReportingOnlyBlanksComeAndGoEachOnItsOwn) {
    // Drives 12 and 13 of the first controller report the same blanks for
    // a serial number; they sit in bay 7 of enclosures 0 and 1, so the keys
    // of drive 13's objects hold "1:7" and those of drive 12's "0:7".
    Worker w("partitionable");
    WorkerProvider& p = w.start();
    const std::vector<std::string> before = model(p.naming("")), twelve = model(p.naming("0:7"));
    ASSERT_FALSE(p.naming("1-1:7").empty());
    ASSERT_FALSE(twelve.empty());
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(before, model(p.naming(""))) << "neither drive is taken for the other";

    arraysim::json doc = arraysim::description();
    PulledDrive thirteen(doc, 13);
    EXPECT_EQ(0u, w.run());
    const std::vector<std::string> gone = without(before, model(p.naming("")));
    EXPECT_FALSE(gone.empty());
    for (const std::string& path : gone) EXPECT_NE(std::string::npos, path.find("1:7")) << path;
    EXPECT_TRUE(p.naming("1-1:7").empty()) << p.naming("1-1:7").front();
    EXPECT_TRUE(without(twelve, model(p.naming(""))).empty()) << "drive 12 keeps its objects";

    thirteen.putBack();
    EXPECT_EQ(0u, w.run());
    EXPECT_EQ(before, model(p.naming("")));
}

TEST(KelvoArrayWorker, TwoControllersWithTheSameBoxAndBlankSerialsTouchOnlyTheirOwnInstances) {
    // Both controllers have a drive without serial number in box 1, bay 1;
    // both have an initiator port "2I".
    Worker w("partitionable");
    arraysim::json doc = arraysim::description();
    doc["controllers"][0]["ports"] = {{"internal", 2}, {"external", 2}};
    doc["controllers"][1]["features"]["multipath"] = true;
    arraysim::storeDescription(doc);
    WorkerProvider& p = w.start();
    // Controller 0's objects: its array system's name, or keys that start
    // with its number.
    const auto first = [](const std::string& path) {
        for (const char* mark : {"KQB60P2275", "-1-", "\"1-", "%221-"})
            if (path.find(mark) != std::string::npos) return true;
        return false;
    };
    const std::vector<std::string> before = model(p.naming(""));
    std::vector<std::string> firsts;
    std::copy_if(before.begin(), before.end(), std::back_inserter(firsts), first);
    ASSERT_FALSE(firsts.empty());

    // Controller 1's blank drive is pulled and comes back.
    auto& drives = doc["controllers"][1]["physicalDrives"];
    const arraysim::json drive = drives[0];
    drives.erase(0);
    arraysim::storeDescription(doc);
    EXPECT_EQ(0u, w.run());
    const std::vector<std::string> gone = without(before, model(p.naming("")));
    EXPECT_FALSE(gone.empty());
    for (const std::string& path : gone) EXPECT_FALSE(first(path)) << path;
    EXPECT_TRUE(without(firsts, model(p.naming(""))).empty());
    drives.insert(drives.begin(), drive);
    arraysim::storeDescription(doc);
    EXPECT_EQ(0u, w.run());
    EXPECT_TRUE(without(before, model(p.naming(""))).empty()) << without(before, model(p.naming(""))).front();
    EXPECT_TRUE(without(model(p.naming("")), before).empty()) << without(model(p.naming("")), before).front();

    // It gains a second path through its controller's port 2I: the
    // initiator-target path starts at that controller's endpoint.
    vrksim::set("array.controllers.1.physicalDrives.0.paths",
                vrksim::parseValue(R"([{"port": "1I", "box": 1, "active": true},
                                       {"port": "2I", "box": 1, "active": false}])"));
    EXPECT_EQ(0u, w.run());
    const std::vector<std::string> added = without(model(p.naming("")), before);
    std::size_t paths = 0;
    for (const std::string& path : added) {
        EXPECT_FALSE(first(path)) << path;
        if (path.find(":VRK_KASCSIInitiatorTargetLogicalUnitPath.") == std::string::npos) continue;
        ++paths;
        EXPECT_NE(
            path.find(
                "Name=%22:2I%22,SystemCreationClassName=%22VRK_KAArraySystem%22,SystemName=%22EMBEDDED-0%22"),
            std::string::npos)
            << path;
    }
    EXPECT_EQ(1u, paths);
}

using kelvoarraytest::CountedInstance;
using kelvoarraytest::RefusingCollection;

// The worker's run keeps what the collection has not taken, and deletes it
// when the run fails: an insert that fails midway leaves the list with the
// instances the collection does not own, so each is deleted once.
TEST(KelvoArrayWorker, AnInsertThatFailsMidwayLeavesOnlyWhatTheCollectionDidNotTake) {
    for (const std::size_t refuseAt : {std::size_t{0}, std::size_t{2}, std::size_t{4}, std::size_t{5}}) {
        SCOPED_TRACE(refuseAt);
        int deletions = 0;
        {
            RefusingCollection collection{refuseAt, {}};
            VRK::Instances instances;
            std::vector<VRK::CmpiManagedInstance*> all;
            for (int i = 0; i < 5; ++i) all.push_back(VRK::append<CountedInstance>(instances, deletions));
            if (refuseAt < all.size()) {
                EXPECT_THROW(VRK::handOver(collection, instances), std::bad_alloc);
                std::vector<VRK::CmpiManagedInstance*> left;
                for (const auto& instance : instances)
                    if (instance) left.push_back(instance.get());
                EXPECT_EQ(std::vector<VRK::CmpiManagedInstance*>(
                              all.begin() + static_cast<std::ptrdiff_t>(refuseAt), all.end()),
                          left);
            } else {
                VRK::handOver(collection, instances);
                EXPECT_TRUE(instances.empty());
            }
            ASSERT_EQ(refuseAt < all.size() ? refuseAt : all.size(), collection.owned.size());
            for (std::size_t i = 0; i < collection.owned.size(); ++i)
                EXPECT_EQ(all[i], collection.owned[i].get());
            // What the list still holds goes with it, as with the worker's run.
        }
        EXPECT_EQ(5, deletions);
    }
}

// The provider's mutex is destroyed last, after the data layer and the
// location references.
TEST(KelvoArrayTeardown, TheMutexGoesAfterWhatTheProviderHolds) {
    Worker w("standard");
    vrktest::expectItsMutexesGoLast([&] { return new WorkerProvider(w.s.broker(), w.logger); }, {});
}

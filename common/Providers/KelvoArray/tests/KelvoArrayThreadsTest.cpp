// Worker passes while clients call "Identify" and enumerate, get and follow
// associations of the array-controller classes on other threads: no race,
// every answer whole, and an "Identify" on a drive the worker removes
// answers "not found" rather than reaching a deleted instance.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "ArraySim.h"
#include "KelvoArrayTestSupport.h"
#include "PluginSession.h"
#include "SessionChecks.h"

using vrktest::CimObject;
using vrktest::PluginSession;

using kelvoarraytest::identify;

TEST(KelvoArrayThreads, IdentifyAndClientsRaceTheWorkersPasses) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    const CmpiCpp::CmpiObjectPath work = s.autoStartPath("VRK_AutoStartKelvoArray");
    const std::vector<CimObject> drives = s.enumerate("VRK_KADiskDrive");
    const std::size_t driveCount = drives.size();
    ASSERT_GE(driveCount, 8u);
    const CmpiCpp::CmpiObjectPath system = s.enumerate("VRK_KAArraySystem").at(0).path();
    const std::vector<CimObject> volumes = s.enumerate("VRK_KAStorageVolume");
    ASSERT_FALSE(volumes.empty());
    const std::size_t volumeCount = volumes.size();

    // The drive the worker takes away and brings back (bay 8).
    const std::string serial = "KQ7S0A1000008";
    CmpiCpp::CmpiObjectPath removed;
    for (const CimObject& d : drives)
        if (d.path().str().find(serial) != std::string::npos) removed = d.path();
    ASSERT_NE("", removed.str());
    const arraysim::json original = arraysim::description();

    constexpr int rounds = 12;
    std::atomic<bool> incomplete{false};
    std::atomic<bool> badAnswer{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            arraysim::json doc = original;
            if (i % 2 == 0) doc["controllers"][0]["physicalDrives"].erase(7);
            arraysim::storeDescription(doc);
            // The event makes the data layer's monitor refresh the
            // controller on its own thread, meanwhile.
            arraysim::queueEvent(0, {{"class", 1}, {"text", "Physical drive 7 changed"}});
            if (s.invoke(work, "PerformWork") != 0) badAnswer = true;
        }
        arraysim::storeDescription(original);
    });
    // "Identify" on the drive that comes and goes, on a drive that stays,
    // on a volume and on the array system.
    threads.emplace_back([&] {
        const std::set<unsigned int> driveAnswers = {0u, 17u};
        for (int i = 0; i < rounds; ++i) {
            if (!driveAnswers.count(identify(s, removed, 1))) badAnswer = true;
            if (identify(s, drives[0].path(), 1) != 0) badAnswer = true;
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            if (identify(s, volumes[0].path(), 1) != 0) badAnswer = true;
            if (identify(s, system, 1) != 0) badAnswer = true;
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            const std::size_t n = s.enumerate("VRK_KADiskDrive").size();
            if (n != driveCount && n != driveCount - 1) incomplete = true;
            s.enumerate("VRK_KASCSIInitiatorTargetLogicalUnitPath");
            s.enumerate("VRK_KAStorageExtent");
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            if (s.enumerate("VRK_KAStorageVolume").size() != volumeCount) incomplete = true;
            s.associatorNames(system);
            s.references(system, "VRK_KAArraySystemStorageExtent");
            s.enumerate("VRK_KAStorageSpecificCollection");
        }
    });
    // The enclosure and path classes: gets, and the far ends of a drive's
    // extent and of an initiator through the paths.
    const CmpiCpp::CmpiObjectPath extent = s.enumerate("VRK_KAStorageExtent").at(0).path();
    const CmpiCpp::CmpiObjectPath initiator = s.enumerate("VRK_KAISASSCSIProtocolEndpoint").at(0).path();
    threads.emplace_back([&] {
        const char itl[] = "VRK_KASCSIInitiatorTargetLogicalUnitPath";
        for (int i = 0; i < rounds; ++i) {
            for (const CimObject& processor : s.enumerate("VRK_KAStorageEnclosureProcessor"))
                if (s.get(processor.path()).path() != processor.path()) badAnswer = true;
            if (s.associatorNames(extent, itl).size() % 2 != 0) incomplete = true;
            s.referenceNames(initiator, itl);
            s.enumerate("VRK_KATSASSCSIProtocolEndpoint");
            s.enumerate("VRK_KAKelvoDriveCarrierAppFirmware");
        }
    });
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(incomplete);
    EXPECT_FALSE(badAnswer);
}

// The data layer's event broker and reader end in the plug-in's clean-up.
TEST(KelvoArrayThreads, TheEventThreadsEndInTheCleanUp) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    ASSERT_FALSE(s.enumerate("VRK_KAArraySystem").empty());
    vrktest::expectThreadsEndInTheCleanUp(s, "event read thread join complete");
}

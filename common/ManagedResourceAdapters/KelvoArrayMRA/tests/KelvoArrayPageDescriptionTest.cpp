// Every simulated controller of the standard server, refreshed into a page
// and converted, against its description; also after the test steps that
// fail a drive, rebuild it and change a battery and an enclosure.  (The
// partitionable server's flat device layout is a process-wide setting of the
// command library: its controllers are checked by a program of their own.)
#include <gtest/gtest.h>

#include "KelvoArrayPageChecks.h"
#include "SimState.h"

namespace katest {
namespace {

TEST(KelvoArrayPageDescription, StandardServer) { checkServer("standard"); }

TEST(KelvoArrayPageDescription, AFailedDriveARebuildABatteryAndAnEnclosure) {
    checkServer("standard", [] {
        arraysim::failDrive(0, 1);
        arraysim::startRebuild(0, 0, 3);
        arraysim::setBattery(0, "charging");
        arraysim::setFans(0, 1, "degraded");
        arraysim::setTemperature(0, 1, "warning");
        arraysim::setPower(0, 1, "degraded");
    });
    checkServer("standard", [] {
        arraysim::failDrive(0, 4);  // a drive of the mirror: no fault tolerance left for its volumes
        arraysim::setBattery(0, "failed");
        arraysim::setFans(0, 1, "failed");
        arraysim::setTemperature(0, 0, "critical");
    });
}

TEST(KelvoArrayPageDescription, ADescriptionWithWearCarriersErasesAndPaths) {
    checkServer("standard", [] {
        vrksim::set("array.controllers.0.physicalDrives.6.ssd.endurance", 9900);
        vrksim::set("array.controllers.0.physicalDrives.4.paths.1.failed", true);
        vrksim::set("array.controllers.0.physicalDrives.2.predictiveFailure", true);
        vrksim::set("array.controllers.0.physicalDrives.7.erase.status", 2);
        vrksim::set("array.controllers.0.physicalDrives.8.carrier.authenticated", false);
        vrksim::set("array.controllers.0.physicalDrives.5.encrypted", true);
        vrksim::set("array.controllers.0.logicalDrives.1.cacheEnabled", false);
        vrksim::set("array.controllers.0.logicalDrives.2.encrypted", true);
    });
}

}  // namespace
}  // namespace katest

// Worker passes while clients read the sensor classes on other threads: no
// race, and the collection never shows a status that a complete pass does
// not give.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "SensorSession.h"
#include "SimState.h"

using namespace sensortest;

TEST(SensorThreads, WorkerPassesWhileClientsRead) {
    SensorSession s;
    // Sensor 0 has failed: the collection is in error whatever the others do.
    vrksim::set("sensors.list.0.state", 5);
    s.names("VRK_NumericSensor");
    s.enableIndications();
    s.performWork();

    constexpr int rounds = 15;
    std::atomic<bool> badStatus{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            vrksim::set("sensors.list.2.state", 1 + 3 * (i % 2));
            vrksim::set("sensors.list.2.reading", 40 + i);
            s.performWork();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i)
            if (s.get(s.collectionPath()).text("GroupOperationalStatus") != "{6}") badStatus = true;
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            s.enumerate("VRK_NumericSensor");
            s.enumerate("VRK_MemberOfSensorCollection");
            s.associatorNames(s.computerSystemPath(), "VRK_SystemSensor");
        }
    });
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(badStatus);
    // The last pass saw sensor 2 at 54 degrees, normal again.
    const CimObject sensor = s.get(s.sensorPath(2));
    EXPECT_EQ(sensor.text("CurrentReading"), "54");
    EXPECT_EQ(sensor.text("OperationalStatus"), "{2}");
    EXPECT_EQ(s.events().size(), 14u);
}

// Threads commanding one simulated controller on descriptors of their own
// while another thread changes its state (run under ThreadSanitizer).
#include <fcntl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ArraySim.h"
#include "Devices.h"
#include "PassThrough.h"
#include "TempServer.h"

namespace arraysim {
namespace {

TEST(SimulatedArrayThreads, CommandsOnSeparateDescriptorsWhileTheStateChanges) {
    vrksim::TempServer server(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
    std::atomic<int> failures{0}, events{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            const int fd = VRK::sys::openDevice("/dev/tvxss/c0d0", O_RDWR);
            if (fd < 0) {
                ++failures;
                return;
            }
            std::vector<std::uint8_t> buffer(2048);
            const auto notify = test::zorc16({0xD0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0x02, 0x00}, 0xC0);
            for (int i = 0; i < 60; ++i) {
                if (test::send(fd, test::zorc10(0x11, 0, 516), Direction::Read, buffer.data(), 516)
                        .request.commandStatus)
                    ++failures;
                if (test::send(fd, test::zorc10(0x12, 0, 1536), Direction::Read, buffer.data(), 1536)
                        .request.commandStatus)
                    ++failures;
                test::send(fd, notify, Direction::Read, buffer.data(), 512);
                if (buffer[4] | buffer[6] | buffer[8]) ++events;  // class, subclass, detail
            }
            VRK::sys::closeDevice(fd);
        });
    std::thread changer([&] {
        for (int i = 0; i < 15; ++i) {
            setBattery(0, i % 2 ? "ok" : "charging");
            setFans(0, 1, i % 2 ? "ok" : "degraded");
        }
    });
    changer.join();
    for (auto& r : readers) r.join();
    EXPECT_EQ(failures, 0);
    // Every queued event was served once: 30 queued, the rest of the queue is empty.
    EXPECT_EQ(events + static_cast<int>(description()["controllers"][0]["events"].size()), 30);
}

}  // namespace
}  // namespace arraysim

/*
 * Exercises the seams through their public functions: root mapping, simulated devices,
 * server.conf, overrides and the clock. What they install is process-wide, so a test that changes
 * it puts the default back at its end, or later tests in the same process would see it. The
 * server.conf tests write real files in scratch directories and point the root at them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Devices.h"
#include "SystemInfo.h"
#include "SystemPaths.h"

namespace {

// A temporary directory removed with everything in it when the test ends.
struct TempDir {
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/vrk-seams-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
};

struct Echo : VRK::sys::SimulatedDevice {
    int ioctl(unsigned long request, void* arg) override {
        *static_cast<unsigned long*>(arg) = request + 1;
        return 0;
    }
};

}  // namespace

TEST(SystemPaths, RootIsPutInFrontOfEveryFixedPath) {
    // The trailing slash is dropped, otherwise the result would hold "/srv/sim//etc".
    VRK::sys::setRoot("/srv/sim/");
    EXPECT_EQ(VRK::sys::mapPath("/etc/cim/VRKMPLite.txt"), "/srv/sim/etc/cim/VRKMPLite.txt");
    EXPECT_EQ(VRK::sys::mapPath("/proc/bus/pci/00/1f.0"), "/srv/sim/proc/bus/pci/00/1f.0");
    VRK::sys::setRoot("");
    EXPECT_EQ(VRK::sys::mapPath("/etc/cim/VRKMPLite.txt"), "/etc/cim/VRKMPLite.txt");
}

TEST(Devices, SimulatedDeviceAnswersIoctlAndRealPathsStillOpen) {
    VRK::sys::setRoot("");
    VRK::sys::registerSimulatedDevice("/dev/vrk-echo", [] { return std::make_unique<Echo>(); });
    EXPECT_TRUE(VRK::sys::deviceExists("/dev/vrk-echo"));
    int fd = VRK::sys::openDevice("/dev/vrk-echo", O_RDWR);
    ASSERT_GE(fd, 0);
    unsigned long out = 0;
    EXPECT_EQ(VRK::sys::ioctlDevice(fd, 41, &out), 0);
    // Echo stores request + 1 through the pointer, so 42 shows that the call reached it.
    EXPECT_EQ(out, 42u);
    EXPECT_EQ(VRK::sys::closeDevice(fd), 0);
    EXPECT_EQ(VRK::sys::ioctlDevice(fd, 41, &out), -1);
    EXPECT_EQ(errno, EBADF);
    VRK::sys::registerSimulatedDevice("/dev/vrk-echo", nullptr);
    EXPECT_FALSE(VRK::sys::deviceExists("/dev/vrk-echo"));

    int real = VRK::sys::openDevice("/dev/null", O_RDONLY);
    ASSERT_GE(real, 0);
    EXPECT_EQ(VRK::sys::closeDevice(real), 0);
}

TEST(SystemInfo, ServerConfAnswersUnameAndHostName) {
    const TempDir scratch;
    const std::string& dir = scratch.path;
    mkdir((dir + "/sim").c_str(), 0755);
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // first lookup.
    std::ofstream(dir + "/sim/server.conf") << "# simulated\nhostname=simhost\nmachine=ia64\nrelease=5.0.0\n";
    VRK::sys::setRoot(dir);
    EXPECT_EQ(VRK::sys::getHostName(), "simhost");
    EXPECT_EQ(VRK::sys::getUname().machine, "ia64");
    EXPECT_EQ(VRK::sys::getUname().release, "5.0.0");
    EXPECT_EQ(VRK::sys::serverConf("missing", "dflt"), "dflt");
    // An override is asked before server.conf, so "forced" hides "simhost".
    VRK::sys::setHostNameOverride([] { return std::string("forced"); });
    EXPECT_EQ(VRK::sys::getHostName(), "forced");
    VRK::sys::setHostNameOverride(nullptr);
    VRK::sys::setRoot("");
}

// server.conf is read once, then again only when the file is replaced or
// changed, removed, or the root moves to another server.
TEST(SystemInfo, ServerConfIsReadAgainOnlyWhenItChanges) {
    const TempDir scratch;
    const std::string& dir = scratch.path;
    mkdir((dir + "/sim").c_str(), 0755);
    std::string conf = dir + "/sim/server.conf";
    // The repeated key checks that the first value stands, since later ones are not stored.
    std::ofstream(conf) << "hostname=first\nrelease=1\nhostname=second\n";
    VRK::sys::setRoot(dir);
    // The count runs for the whole process, so only differences from here are compared.
    std::size_t loads = VRK::sys::serverConfLoads();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(VRK::sys::serverConf("hostname"), "first");
        // getUname looks up five keys, so the loop makes 50 * 6 = 300 lookups for one load.
        EXPECT_EQ(VRK::sys::getUname().release, "1");
    }
    EXPECT_EQ(VRK::sys::serverConfLoads(), loads + 1);

    std::ofstream(conf + ".new") << "hostname=renamed\n";
    // The renamed file takes over the name, and the descriptor the cache holds then shows no
    // links, which forces a new read.
    ASSERT_EQ(std::rename((conf + ".new").c_str(), conf.c_str()), 0);
    EXPECT_EQ(VRK::sys::serverConf("hostname"), "renamed");
    // Appending grows the file from 17 to 27 bytes, so the size gives the change away even if the
    // times do not move.
    std::ofstream(conf, std::ios::app) << "release=2\n";
    EXPECT_EQ(VRK::sys::serverConf("release"), "2");
    EXPECT_EQ(VRK::sys::serverConfLoads(), loads + 3);

    const TempDir otherScratch;
    const std::string& other = otherScratch.path;
    mkdir((other + "/sim").c_str(), 0755);
    std::ofstream(other + "/sim/server.conf") << "hostname=other\n";
    VRK::sys::setRoot(other);
    EXPECT_EQ(VRK::sys::serverConf("hostname"), "other");
    // The values are cleared once the file cannot be opened, so the fallback answers instead of
    // "other".
    std::remove((other + "/sim/server.conf").c_str());
    EXPECT_EQ(VRK::sys::serverConf("hostname", "none"), "none");
    VRK::sys::setRoot("");
}

TEST(SystemInfo, OverridesCanSimulateFailingSystemCalls) {
    // An installed override's empty answer is final: neither the system nor server.conf is asked
    // after it.
    VRK::sys::setUnameOverride([]() -> std::optional<VRK::sys::UnameInfo> { return std::nullopt; });
    VRK::sys::setHostNameOverride([]() -> std::optional<std::string> { return std::nullopt; });
    EXPECT_FALSE(VRK::sys::tryGetUname().has_value());
    EXPECT_FALSE(VRK::sys::tryGetHostName().has_value());
    EXPECT_EQ(VRK::sys::getUname().machine, "");
    EXPECT_EQ(VRK::sys::getHostName(), "");
    VRK::sys::setUnameOverride(nullptr);
    VRK::sys::setHostNameOverride(nullptr);
    EXPECT_TRUE(VRK::sys::tryGetUname().has_value());
}

TEST(SystemInfo, TestClockReplacesTheRealOne) {
    struct Fixed : VRK::sys::Clock {
        std::time_t t = 1000;
        std::time_t now() override { return t; }
        unsigned long long nowMicroseconds() override { return t * 1000000ULL; }
        // Sleeping only moves the time: 30 s arrive as 30000 ms, taking t from 1000 to 1030.
        void sleepFor(std::chrono::milliseconds d) override { t += d.count() / 1000; }
    } fixed;
    VRK::sys::setClock(&fixed);
    VRK::sys::sleepFor(std::chrono::seconds(30));
    EXPECT_EQ(VRK::sys::now(), 1030);
    // The clock is held by pointer, so it must be uninstalled before `fixed` goes out of scope.
    VRK::sys::setClock(nullptr);
    EXPECT_GT(VRK::sys::now(), 1700000000);
}

// A sleep until a deadline ends when another thread interrupts it, and not
// at all once the deadline has passed or the interruption is set.
TEST(SystemInfo, SleepsUntilADeadlineEndAtAnInterruption) {
    VRK::sys::Clock& clock = VRK::sys::clock();
    VRK::sys::SleepInterrupt interrupt;
    EXPECT_TRUE(clock.sleepUntil(clock.monotonicMicroseconds() - 1000, interrupt));

    auto started = std::chrono::steady_clock::now();
    // Should the interruption come before the sleep begins, the flag stays set and the sleep still
    // returns false.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        interrupt.interrupt();
    });
    bool slept = clock.sleepUntil(clock.monotonicMicroseconds() + 60ULL * 1000000ULL, interrupt);
    stopper.join();
    EXPECT_FALSE(slept);
    // Ten seconds leaves room for a slow machine yet is far below the 60 s a missed interruption
    // would take.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // The flag is still set and is checked before waiting, so this returns at once.
    EXPECT_FALSE(clock.sleepUntil(clock.monotonicMicroseconds() + 60ULL * 1000000ULL, interrupt));
    interrupt.clear();
    EXPECT_TRUE(clock.sleepUntil(clock.monotonicMicroseconds() + 1000, interrupt));
}

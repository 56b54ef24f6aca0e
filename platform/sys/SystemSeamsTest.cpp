#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "Devices.h"
#include "SystemInfo.h"
#include "SystemPaths.h"

namespace {

std::string makeTempDir() {
    char tmpl[] = "/tmp/vrk-seams-XXXXXX";
    return mkdtemp(tmpl);
}

struct Echo : VRK::sys::SimulatedDevice {
    int ioctl(unsigned long request, void* arg) override {
        *static_cast<unsigned long*>(arg) = request + 1;
        return 0;
    }
};

}  // namespace

TEST(SystemPaths, RootIsPutInFrontOfEveryFixedPath) {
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
    std::string dir = makeTempDir();
    mkdir((dir + "/sim").c_str(), 0755);
    std::ofstream(dir + "/sim/server.conf") << "# simulated\nhostname=simhost\nmachine=ia64\nrelease=5.0.0\n";
    VRK::sys::setRoot(dir);
    EXPECT_EQ(VRK::sys::getHostName(), "simhost");
    EXPECT_EQ(VRK::sys::getUname().machine, "ia64");
    EXPECT_EQ(VRK::sys::getUname().release, "5.0.0");
    EXPECT_EQ(VRK::sys::serverConf("missing", "dflt"), "dflt");
    VRK::sys::setHostNameOverride([] { return std::string("forced"); });
    EXPECT_EQ(VRK::sys::getHostName(), "forced");
    VRK::sys::setHostNameOverride(nullptr);
    VRK::sys::setRoot("");
}

TEST(SystemInfo, OverridesCanSimulateFailingSystemCalls) {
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
        void sleepFor(std::chrono::milliseconds d) override { t += d.count() / 1000; }
    } fixed;
    VRK::sys::setClock(&fixed);
    VRK::sys::sleepFor(std::chrono::seconds(30));
    EXPECT_EQ(VRK::sys::now(), 1030);
    VRK::sys::setClock(nullptr);
    EXPECT_GT(VRK::sys::now(), 1700000000);
}

// The data layer on real kernel interfaces: tap devices named vmnicN in a
// private network namespace, whose "/dev" nodes are kernel sockets.  A tap's
// carrier is on while a process holds its descriptor and off when it is
// closed, so link changes and added or removed interfaces happen for real.
//
// The test program runs itself again under "unshare -n" (needs root and
// /dev/net/tun); the inner test does the work there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "EthernetMRA.h"
#include "KernelSocket.h"
#include "LogCapture.h"
#include "NicFixture.h"
#include "RunProgram.h"

namespace {

const char* const kInside = "VRK_IN_NET_NAMESPACE";

// Opens (creating it when needed) the tap `name`; persistent taps outlive
// their descriptor.  -1 on failure.
int openTap(const std::string& name, bool persistent) {
    const int fd = ::open("/dev/net/tun", O_RDWR);
    if (fd < 0) return -1;
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof ifr);
    ifr.ifr_flags = IFF_TAP | IFF_NO_PI;
    std::strncpy(ifr.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (::ioctl(fd, TUNSETIFF, &ifr) < 0 || (persistent && ::ioctl(fd, TUNSETPERSIST, 1) < 0)) {
        ::close(fd);
        return -1;
    }
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (::ioctl(s, SIOCGIFFLAGS, &ifr) == 0) {
        ifr.ifr_flags |= IFF_UP;
        ::ioctl(s, SIOCSIFFLAGS, &ifr);
    }
    ::close(s);
    return fd;
}

// A persistent tap goes with its last descriptor once it is no longer persistent.
void removeTap(const std::string& name) {
    const int fd = openTap(name, false);
    if (fd < 0) return;
    ::ioctl(fd, TUNSETPERSIST, 0);
    ::close(fd);
}

TEST(TapNamespace, RunsInAPrivateNetworkNamespace) {
    if (::geteuid() != 0 || ::access("/dev/net/tun", R_OK | W_OK) != 0 || !vrktest::haveProgram("unshare"))
        GTEST_SKIP() << "needs root, /dev/net/tun and unshare for a private network namespace";
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const auto r = vrktest::runProgram({"unshare", "-n", self, "--gtest_filter=TapNamespaceInside.*"},
                                       {std::string(kInside) + "=1", "VRK_LOG=none"});
    ASSERT_TRUE(r.started);
    if (r.out.find("cannot make taps") != std::string::npos) GTEST_SKIP() << r.out;
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("[  PASSED  ] 1 test")) << r.out;
}

struct TapNamespaceInside : ::testing::Test {
    void SetUp() override {
        if (std::getenv(kInside) == nullptr)
            GTEST_SKIP() << "runs inside TapNamespace.RunsInAPrivateNetworkNamespace";
        _ipv4Addr.clear();
        _ipv6Addr.clear();
        _ethdata.clear();
    }
};

TEST_F(TapNamespaceInside, AddedAndRemovedInterfacesAndLinkChanges) {
    nictest::NicServer s;
    s.function(0, 0, 0, 0x8086, 0x2f00);  // an inventory, so discovery goes on
    int link = openTap("vmnic3", true);
    int second = openTap("vmnic4", false);
    if (link < 0 || second < 0) {
        std::printf("cannot make taps: %s\n", std::strerror(errno));
        GTEST_SKIP();
    }
    for (const char* n : {"vmnic3", "vmnic4", "vmnic5"}) nictest::KernelSocket::attach(n);
    s.driverEntry("vmnic3");
    s.driverEntry("vmnic4");
    Logger log("Test");
    LogCapture capture;
    {
        EthernetMRA mra(log);
        ASSERT_EQ(1u, mra.adapters().size());
        ASSERT_EQ(2u, mra.adapters()[0].ports.size());
        const EthernetPort& tap = mra.adapters()[0].ports[0];
        EthPortStateEnum state;
        tap.getPortState(state);
        EXPECT_EQ(ETH_PORT_STATE_UP, state);
        uint64_t speed = 0;
        EXPECT_EQ(0, tap.getPortSpeed(speed));
        EXPECT_EQ(10000000000u, speed) << "a tap reports 10000 Mb/s";
        std::string driver;
        mra.adapters()[0].getDriverName(driver);
        EXPECT_EQ("tun", driver);
        EXPECT_FALSE(mra.forceReload());

        // The link goes down with the tap's descriptor, and comes back.
        ::close(link);
        mra.updateAll();
        EXPECT_TRUE(mra.ethEventDetected());
        VRK::operationalStatus status;
        mra.adapters()[0].ports[0].getPortStatus(status);
        EXPECT_EQ(VRK::OPSTATUS_ERROR, status);
        EXPECT_EQ(1, mra.adapters()[0].ports[0].getPortSpeed(speed));
        mra.updateAll();
        EXPECT_FALSE(mra.ethEventDetected());
        link = openTap("vmnic3", true);
        mra.updateAll();
        EXPECT_TRUE(mra.ethEventDetected());
        mra.adapters()[0].ports[0].getPortStatus(status);
        EXPECT_EQ(VRK::OPSTATUS_OK, status);

        // An interface added, then one removed.
        const int added = openTap("vmnic5", false);
        s.driverEntry("vmnic5");
        EXPECT_TRUE(mra.forceReload());
        EXPECT_TRUE(capture.contains("New os device name: 'vmnic5' was detected"));
        ::close(added);
        s.remove("vmfs/devices/char/vmkdriver/vmnic5");
        EXPECT_FALSE(mra.forceReload());
        ::close(second);
        s.remove("vmfs/devices/char/vmkdriver/vmnic4");
        EXPECT_TRUE(mra.forceReload());
        EXPECT_TRUE(capture.contains("Os device name: 'vmnic4' seemd to be removed"));
    }
    ::close(link);
    removeTap("vmnic3");
    for (const char* n : {"vmnic3", "vmnic4", "vmnic5"}) nictest::KernelSocket::detach(n);
}

}  // namespace

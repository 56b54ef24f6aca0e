/*
 * Drives the filter calls against a simulated BMC, whose ROM variables, faults, reachability and
 * call counts are set and read through vrksim. Most checks loop over the table from kinds(), so
 * the four filters meet the same expectations. A restart is imitated by running the probe program
 * as a new process over the same server directory. Handle leaks show as a nonzero balance of
 * "bmc.handle" once the references are given back.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "Hex.h"
#include "SimState.h"
#include "TempServer.h"
#include "VRKEVFilters.h"
#include "vorbmc.h"

using VRK::VRKEVFilters;

namespace {

// One row per filter: the probe's argument, the ROM variable, the flag count and the getter and
// setter under test.
struct FilterKind {
    const char* name;
    const char* variable;
    std::size_t count;
    std::function<int(std::vector<bool>*)> get;
    std::function<int(std::vector<bool>)> set;
};

const std::vector<FilterKind>& kinds() {
    static const std::vector<FilterKind> k = {
        {"mp", "ZKHVM3", 8, VRKEVFilters::getMPEVFilter, VRKEVFilters::setMPEVFilter},
        {"ps", "ZKHVM2", 16, VRKEVFilters::getPSEVFilter, VRKEVFilters::setPSEVFilter},
        {"eth", "ZKHVM4", 256, VRKEVFilters::getEthEVFilter, VRKEVFilters::setEthEVFilter},
        {"fc", "ZKHVM5", 256, VRKEVFilters::getFcEVFilter, VRKEVFilters::setFcEVFilter},
    };
    return k;
}

// Sets every third flag and the last one. For n = 8 that is 0, 3, 6 and 7, or "10010011"; the
// extra term matters there, since 7 is not a multiple of 3 while 15 and 255 are.
std::vector<bool> pattern(std::size_t n) {
    std::vector<bool> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = (i % 3 == 0) || i == n - 1;
    return v;
}

std::string bits(const std::vector<bool>& v) {
    std::string s;
    for (bool b : v) s += b ? '1' : '0';
    return s;
}

// Runs the probe in a new process over the server directory.
std::string probe(const std::string& root, const std::string& kind) {
    std::string out = root + "/probe.out";
    pid_t pid = fork();
    if (pid == 0) {
        // Only the child's stdout is redirected, so the probe's line lands in the file and the
        // test's own output is untouched.
        FILE* f = std::freopen(out.c_str(), "w", stdout);
        (void)f;
        std::string exe = std::string(VRK_BUILD_DIR) + "/bin/evfilter_probe";
        execl(exe.c_str(), exe.c_str(), root.c_str(), kind.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl() fails. _exit() skips the exit handlers and stream buffers
        // copied from the parent, and the status 127 fails the check below.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    return line;
}

class EVFiltersTest : public ::testing::Test {
protected:
    vrksim::TempServer server;
};

}  // namespace

TEST_F(EVFiltersTest, MissingVariablesReadAsAllIncluded) {
    for (const auto& k : kinds()) {
        // Starts with one false flag, so a getter that appended without clearing would give a
        // vector that is one too long.
        std::vector<bool> flags{false};
        EXPECT_EQ(k.get(&flags), 0) << k.name;
        EXPECT_EQ(flags, std::vector<bool>(k.count, true)) << k.name;
    }
}

TEST_F(EVFiltersTest, WrittenFlagsReadBackAndSurviveARestart) {
    ASSERT_EQ(VRKEVFilters::init(), 0);
    for (const auto& k : kinds()) {
        std::vector<bool> want = pattern(k.count);
        EXPECT_EQ(k.set(want), 0) << k.name;
        std::vector<bool> got;
        EXPECT_EQ(k.get(&got), 0) << k.name;
        EXPECT_EQ(got, want) << k.name;
    }
    VRKEVFilters::close();
    // The handle must be closed before the probes start, so what they print can come only from the
    // stored variables.
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
    for (const auto& k : kinds())
        EXPECT_EQ(probe(server.dir(), k.name), "0 " + bits(pattern(k.count))) << k.name;
}

TEST_F(EVFiltersTest, StoredBytesFollowTheVariableLayouts) {
    std::vector<bool> mp(8, false);
    mp[0] = mp[2] = mp[7] = true;
    ASSERT_EQ(VRKEVFilters::setMPEVFilter(mp), 0);
    // Flags 0, 2 and 7 give 0x01 + 0x04 + 0x80 = 0x85.
    EXPECT_EQ(vrksim::get("bmc.romvars.ZKHVM3")->get<std::string>(), "85");

    std::vector<bool> ps(16, false);
    ps[1] = ps[8] = ps[15] = true;
    ASSERT_EQ(VRKEVFilters::setPSEVFilter(ps), 0);
    // Flag 1 is 0x02 in byte 0; flags 8 and 15 are 0x01 and 0x80 in byte 1, together 0x81.
    EXPECT_EQ(vrksim::get("bmc.romvars.ZKHVM2")->get<std::string>(), "0281");

    // Flag i is bit i mod 32 of little-endian word i div 32.
    std::vector<bool> eth(256, false);
    eth[0] = eth[33] = eth[255] = true;
    ASSERT_EQ(VRKEVFilters::setEthEVFilter(eth), 0);
    // Flag 0 is bit 0 of byte 0, flag 33 is bit 1 of byte 4 and flag 255 is bit 7 of byte 31. The
    // 40 zeros are bytes 8 to 27, which makes 64 hex digits for 32 bytes.
    std::string want = "0100000002000000" + std::string(40, '0') + "00000080";
    EXPECT_EQ(vrksim::get("bmc.romvars.ZKHVM4")->get<std::string>(), want);
}

TEST_F(EVFiltersTest, ShortVariableCountsMissingMembersAsIncluded) {
    vrksim::set("bmc.romvars.ZKHVM4", "0000");  // two bytes of 32
    std::vector<bool> flags;
    ASSERT_EQ(VRKEVFilters::getEthEVFilter(&flags), 0);
    ASSERT_EQ(flags.size(), 256u);
    // The two stored zero bytes clear flags 0 to 15; flags 16 to 255 lie beyond them and read as
    // set.
    for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(flags[i], i >= 16) << i;
}

TEST_F(EVFiltersTest, FailuresGiveTheirResults) {
    for (const auto& k : kinds()) {
        SCOPED_TRACE(k.name);
        vrksim::clearCalls();
        // Wrong number of flags: 4, nothing written.
        EXPECT_EQ(k.set(std::vector<bool>(k.count + 1, true)), 4);
        EXPECT_EQ(vrksim::callCount("BMC_EV_set"), 0u);

        vrksim::Fault ioError;
        ioError.rc = BMC_E_EV_IO;
        vrksim::setFault(std::string("bmc.BMC_EV_get[") + k.variable + "]", ioError);
        // Not empty at the start, so the check below proves that a failed read clears the vector.
        std::vector<bool> flags{true};
        EXPECT_EQ(k.get(&flags), 3);
        EXPECT_TRUE(flags.empty());
        vrksim::setFault(std::string("bmc.BMC_EV_set[") + k.variable + "]", ioError);
        // The count is right here, so the 4 comes from the failing BMC_EV_set and not from the
        // size check.
        EXPECT_EQ(k.set(std::vector<bool>(k.count, true)), 4);
        vrksim::clearFaults();

        vrksim::set("bmc.reachable", false);
        EXPECT_EQ(k.get(&flags), 2);
        EXPECT_EQ(k.set(std::vector<bool>(k.count, true)), 2);
        // The size check runs before the BMC is tried, so 4 wins over 2.
        EXPECT_EQ(k.set(std::vector<bool>(3, true)), 4);
        vrksim::set("bmc.reachable", true);
    }
    vrksim::set("bmc.reachable", false);
    EXPECT_EQ(VRKEVFilters::init(), 1);
    // The failed init() left no reference, and a close() at zero still answers 0 without upsetting
    // the balance.
    EXPECT_EQ(VRKEVFilters::close(), 0);
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(EVFiltersTest, SharedHandleOpensOnceAndClosesWithTheLastReference) {
    ASSERT_EQ(VRKEVFilters::init(), 0);
    ASSERT_EQ(VRKEVFilters::init(), 0);
    std::vector<bool> flags;
    VRKEVFilters::getMPEVFilter(&flags);
    // Two init() calls and a read's lease share one open handle.
    EXPECT_EQ(vrksim::callCount("BMC_open"), 1u);
    VRKEVFilters::close();
    EXPECT_EQ(vrksim::balance("bmc.handle"), 1);
    VRKEVFilters::close();
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
    VRKEVFilters::close();  // already at 0: left alone
    EXPECT_EQ(vrksim::callCount("BMC_close"), 1u);
}

TEST_F(EVFiltersTest, AGuardHoldsItsReferenceForItsScope) {
    {
        const VRK::EVFiltersGuard guard;
        EXPECT_TRUE(guard.ready());
        EXPECT_EQ(vrksim::balance("bmc.handle"), 1);
    }
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
    try {
        const VRK::EVFiltersGuard guard;
        throw std::runtime_error("a failed start");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0) << "given back when an exception leaves the scope";
}

// Users start on several threads: one whose init failed (no BMC yet) ends
// after another has opened the handle.  It took no reference, so it gives
// none back, and the handle stays open under the other user.
TEST_F(EVFiltersTest, AFailedGuardLeavesAnotherUsersHandleOpen) {
    vrksim::set("bmc.reachable", false);
    // Held by pointer so that it can be destroyed while the later guard is still alive; two plain
    // locals would go in the reverse order.
    auto failed = std::make_unique<VRK::EVFiltersGuard>();
    EXPECT_FALSE(failed->ready());
    EXPECT_EQ(failed->result(), 1);
    vrksim::set("bmc.reachable", true);
    const VRK::EVFiltersGuard other;
    ASSERT_TRUE(other.ready());
    failed.reset();
    EXPECT_EQ(vrksim::balance("bmc.handle"), 1);
    EXPECT_EQ(vrksim::callCount("BMC_close"), 0u);
    // The other user's handle serves its reads, also while the BMC cannot
    // be reached for a new one.
    vrksim::set("bmc.reachable", false);
    std::vector<bool> flags;
    EXPECT_EQ(VRKEVFilters::getPSEVFilter(&flags), 0);
    EXPECT_EQ(flags.size(), 16u);
}

TEST_F(EVFiltersTest, IqrvFeatureBytes) {
    // One byte more than the call may fill, so buffer[255] shows whether a read ran past its
    // limit.
    unsigned char buffer[256];
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(VRKEVFilters::get_iQRV_EV(buffer), 0);  // missing: first four bytes 0xFF
    // The fifth byte keeps its zero: only four bytes are preset.
    EXPECT_EQ(vrksim::toHex(buffer, 5), "ffffffff00");

    // Two hex digits make a byte, so 510 digits are 255 bytes of 0xAA, and the four digits added
    // below are two bytes more.
    std::string value(255 * 2, 'a');
    vrksim::set("bmc.romvars.ZKHIQRV", value + "bbbb");  // 257 bytes stored: 255 read
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(VRKEVFilters::get_iQRV_EV(buffer), 0);
    EXPECT_EQ(buffer[254], 0xAA);
    EXPECT_EQ(buffer[255], 0x00);

    vrksim::Fault ioError;
    ioError.rc = BMC_E_EV_IO;
    vrksim::setFault("bmc.BMC_EV_get[ZKHIQRV]", ioError);
    EXPECT_EQ(VRKEVFilters::get_iQRV_EV(buffer), 3);
    vrksim::clearFaults();
    vrksim::set("bmc.reachable", false);
    EXPECT_EQ(VRKEVFilters::get_iQRV_EV(buffer), 2);
}

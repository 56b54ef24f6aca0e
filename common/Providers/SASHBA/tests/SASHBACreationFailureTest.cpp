// Allocations that fail while the SAS HBA provider makes its objects, at
// points spread over the whole provider constructor and the whole worker
// pass that adds a drive: a start that fails answers 100 and the next
// request starts the provider afresh, with every object; a pass never leaves
// a half-made drive, and the next pass adds what it could not.  This program
// replaces the global allocation functions, so that the n-th allocation
// that the testing thread makes after a given point fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "CsmiSim.h"
#include "HostFailure.h"
#include "LogCapture.h"
#include "SASHBASession.h"
#include "SASHBAHolders.h"
#include "VRK_SASDiskDrive.h"

namespace {

// On the arming thread only: counting starts at once, or after the first
// allocation of `startSize` (0: at once); the `failAt`-th allocation counted
// fails (0: none).
thread_local bool armed = false;
thread_local bool started = false;
thread_local std::size_t startSize = 0;
thread_local long counted = 0, failAt = 0;

bool failsNow(std::size_t size) {
    if (!armed) return false;
    if (!started) {
        started = size == startSize;
        return false;
    }
    return ++counted == failAt;
}

// Out of line, so the compiler does not pair a free() with the operator new
// it came from.
__attribute__((noinline)) void release(void* p) { std::free(p); }

void* allocate(std::size_t size) {
    if (failsNow(size)) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

// Counts (and with `fail` fails one of) this thread's allocations while it
// lives.
class Allocations {
public:
    Allocations(std::size_t after, long fail) {
        startSize = after;
        started = after == 0;
        ::counted = 0;
        failAt = fail;
        armed = true;
    }
    ~Allocations() { armed = false; }
    long counted() const { return ::counted; }
};

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }

using namespace sastest;
using json = nlohmann::json;

namespace {

// About this many points of each range are tried.
constexpr long kPoints = 40;

// The first adapter's holder: counting starts in the factory's creation
// steps, once the data library has read the adapters (no allocation of the
// request before it has this size).
constexpr std::size_t kHolder = sizeof(VRK::SASHBA);
// A new drive's first object: counting starts in its creation step (no
// other allocation of a pass before it has this size).
constexpr std::size_t kDiskDrive = sizeof(VRK::VRK_SASDiskDrive);

// The CMPI code and message of a failed request; 0 when it worked.
std::pair<int, std::string> failureOf(const std::function<void()>& request) {
    try {
        request();
    } catch (const vrkcimom::HostError& e) {
        return {e.rc(), e.what()};
    }
    return {0, ""};
}

// Copies of the unassigned drive in bay 1 on the empty phys from 5 on.
void addDrives(int count) {
    json doc = csmisim::description();
    json copy;
    for (const json& d : doc["adapters"][0]["devices"])
        if (d.value("sasAddress", "") == "5021EF700A1B2C01") copy = d;
    for (int i = 0; i < count; ++i) {
        json fresh = copy;
        const std::string n = std::to_string(10 + i);
        fresh["sasAddress"] = "5021EF700A1B2C" + n;
        fresh["serialNumber"] = "QZD4A00A00" + n;
        fresh["bay"] = 6 + i;
        doc["adapters"][0]["devices"].push_back(fresh);
        doc["adapters"][0]["phys"][5 + i]["attached"] = fresh["sasAddress"];
    }
    csmisim::storeDescription(doc);
}

// The allocations from the first holder to the end of a first request,
// with the standard server's adapters or with the first alone.
long startAllocations(bool both) {
    SASHBASession s;
    if (!both) {
        json doc = csmisim::description();
        doc["adapters"].erase(1);
        csmisim::storeDescription(doc);
    }
    s.host().loadAll();
    Allocations all(kHolder, 0);
    s.names("VRK_SASArraySystem");
    return all.counted();
}

// The allocations from the first new drive's disk drive to the end of the
// pass that adds `drives` drives.
long passAllocations(int drives) {
    SASHBASession s;
    s.performWork();
    addDrives(drives);
    Allocations all(kDiskDrive, 0);
    s.performWork();
    return all.counted();
}

}  // namespace

// A failure in a creation step of the factory fails the start; the next
// request makes the provider again, with all of its objects.  The points lie
// in the first adapter's steps: its share is larger than the second
// adapter's, which bounds them (what follows the start, the answer, is the
// host's).
TEST(SASHBACreationFailure, AStartThatThrowsAnswers100AndTheNextRequestStartsAfresh) {
    std::size_t complete = 0;
    {
        SASHBASession s;
        complete = everything(s).size();
    }
    const long steps = startAllocations(true) - startAllocations(false);
    ASSERT_GT(steps, kPoints);
    for (long n = 1; n < steps; n += steps / kPoints) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(steps));
        SASHBASession s;
        s.host().loadAll();
        LogCapture log;
        std::pair<int, std::string> failed;
        {
            Allocations failing(kHolder, n);
            failed = failureOf([&] { s.names("VRK_SASArraySystem"); });
        }
        EXPECT_EQ(failed.first, 100);
        EXPECT_NE(failed.second.find("Unable to start provider"), std::string::npos) << failed.second;
        EXPECT_EQ(log.count("_cmpiManagedInstanceFactory() has raised exception: std::bad_alloc"), 1u);
        EXPECT_EQ(everything(s).size(), complete);
    }
}

// Wherever a drive's creation step fails in the pass that adds it, none of
// its objects stays, and the next pass adds it complete.  The points lie in
// the step: a second drive's step, as large, bounds them (what follows the
// steps, the status posting, is the host's).
TEST(SASHBACreationFailure, APassThatThrowsLeavesNoHalfMadeDriveAndTheNextPassAddsIt) {
    std::size_t before = 0;
    {
        SASHBASession s;
        s.performWork();
        before = everything(s).size();
    }
    const long step = passAllocations(2) - passAllocations(1);
    ASSERT_GT(step, kPoints);
    for (long n = 1; n < step; n += step / kPoints) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(step));
        SASHBASession s;
        s.performWork();
        addDrives(1);
        LogCapture log;
        int rc = 0;
        {
            Allocations failing(kDiskDrive, n);
            rc = failureOf([&] { s.performWork(); }).first;
        }
        EXPECT_NE(rc, 0);
        EXPECT_EQ(log.count("Disk hotplug -- add a new disk"), 1u);
        EXPECT_EQ(naming(everything(s), "QZD4A00A0010"), 0u);
        EXPECT_EQ(everything(s).size(), before);
        expectEveryReferenceResolves(s);

        EXPECT_EQ(s.performWork(), 0u);
        const auto now = everything(s);
        EXPECT_EQ(naming(now, "QZD4A00A0010"), 16u) << "its 17 objects but the location, named by number";
        EXPECT_EQ(now.size(), before + 17);
    }
}

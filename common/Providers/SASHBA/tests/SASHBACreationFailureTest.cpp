// Allocations of the SAS HBA provider's own code that fail, each in turn,
// while the provider starts and while a worker pass adds a drive: a start
// that throws answers 100 and the next request starts the provider afresh,
// with every object; a pass never leaves a half-made drive, and the next
// pass adds what it could not.  This program replaces the global allocation
// functions, so that the n-th allocation that the plug-in's code makes
// (its new-expressions and the lists it grows) fails.  The libraries below
// it (the data library, the object layer, the host) are not made to fail:
// their own handling of short memory is theirs to test.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "CsmiSim.h"
#include "HostFailure.h"
#include "LogCapture.h"
#include "SASHBASession.h"

namespace {

thread_local bool armed = false;
thread_local long counted = 0, failAt = 0;

bool fromThePlugin(const void* caller) {
    Dl_info info;
    return dladdr(caller, &info) != 0 && info.dli_fname &&
           std::strstr(info.dli_fname, "libVRKSASHBAProvider");
}

// Counts this thread's allocations made by the plug-in; true for the one to
// fail.
bool failsNow(const void* caller) {
    if (!armed || !fromThePlugin(caller)) return false;
    return ++counted == failAt;
}

// Out of line, so the compiler does not pair a free() with the operator new
// it came from.
__attribute__((noinline)) void release(void* p) { std::free(p); }

void* allocate(std::size_t size, const void* caller) {
    if (failsNow(caller)) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

// Counts (and with `fail` fails the fail-th of) the plug-in's allocations
// on this thread while it lives.
class PluginAllocations {
public:
    explicit PluginAllocations(long fail) {
        ::counted = 0;
        failAt = fail;
        armed = true;
    }
    ~PluginAllocations() { armed = false; }
    long counted() const { return ::counted; }
};

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size, __builtin_return_address(0))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, __builtin_return_address(0));
}
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }

using namespace sastest;
using json = nlohmann::json;

namespace {

// The CMPI code and message of a failed request; 0 when it worked.
std::pair<int, std::string> failureOf(const std::function<void()>& request) {
    try {
        request();
    } catch (const vrkcimom::HostError& e) {
        return {e.rc(), e.what()};
    }
    return {0, ""};
}

// A copy of the unassigned drive in bay 1 on the empty phy 5.
void addDrive() {
    json doc = csmisim::description();
    json fresh;
    for (const json& d : doc["adapters"][0]["devices"])
        if (d.value("sasAddress", "") == "5021EF700A1B2C01") fresh = d;
    fresh["sasAddress"] = "5021EF700A1B2C0A";
    fresh["serialNumber"] = "QZD4A00A000A";
    fresh["bay"] = 6;
    doc["adapters"][0]["devices"].push_back(fresh);
    doc["adapters"][0]["phys"][5]["attached"] = "5021EF700A1B2C0A";
    csmisim::storeDescription(doc);
}

// The step between the points tried, so that about `points` of `count`
// are (every one when there are fewer).
long strideOf(long count, long points) { return count > points ? count / points : 1; }

}  // namespace

// Most of the provider's allocations come in its constructor, the factory's
// above all; a failure there fails the start, and the next request makes
// the provider again, with all of its objects.  A failure in the answer
// that follows the start fails that request alone.
TEST(SASHBACreationFailure, AStartThatThrowsAnswers100AndTheNextRequestStartsAfresh) {
    std::size_t complete = 0;
    long allocations = 0;
    {
        SASHBASession s;
        s.host().loadAll();
        PluginAllocations all(0);
        s.names("VRK_SASArraySystem");
        allocations = all.counted();
        complete = everything(s).size();
    }
    ASSERT_GT(allocations, 100);
    long startsFailed = 0, inTheFactory = 0, tried = 0;
    for (long n = 1; n <= allocations; n += strideOf(allocations, 30), ++tried) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
        SASHBASession s;
        s.host().loadAll();
        LogCapture log;
        std::pair<int, std::string> failed;
        {
            PluginAllocations failing(n);
            failed = failureOf([&] { s.names("VRK_SASArraySystem"); });
        }
        EXPECT_NE(failed.first, 0);
        if (log.contains("_cmpiManagedInstanceFactory() has raised exception: std::bad_alloc"))
            ++inTheFactory;
        if (log.contains("provider constructor failed")) {
            ++startsFailed;
            EXPECT_EQ(failed.first, 100);
            EXPECT_NE(failed.second.find("Unable to start provider"), std::string::npos) << failed.second;
        }
        EXPECT_EQ(everything(s).size(), complete);
    }
    EXPECT_GT(startsFailed, tried * 3 / 4);
    EXPECT_GT(inTheFactory, tried / 2);
}

// Wherever the pass that adds a drive fails, the drive's objects are all
// there or none is, every reference resolves, and the next pass leaves the
// drive complete.
TEST(SASHBACreationFailure, APassThatThrowsLeavesNoHalfMadeDriveAndTheNextPassAddsIt) {
    std::size_t before = 0;
    long allocations = 0;
    {
        SASHBASession s;
        s.performWork();
        before = everything(s).size();
        addDrive();
        PluginAllocations all(0);
        s.performWork();
        allocations = all.counted();
    }
    ASSERT_GT(allocations, 20);
    long halfway = 0;
    for (long n = 1; n <= allocations; n += strideOf(allocations, 20)) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
        SASHBASession s;
        s.performWork();
        addDrive();
        LogCapture log;
        int rc = 0;
        {
            PluginAllocations failing(n);
            rc = failureOf([&] { s.performWork(); }).first;
        }
        EXPECT_NE(rc, 0);
        const std::size_t made = naming(everything(s), "QZD4A00A000A");
        EXPECT_TRUE(made == 0 || made == 16) << made << " objects name the drive";
        if (made == 0) ++halfway;
        expectEveryReferenceResolves(s);

        EXPECT_EQ(s.performWork(), 0u);
        const auto now = everything(s);
        EXPECT_EQ(naming(now, "QZD4A00A000A"), 16u) << "its 17 objects but the location, named by number";
        EXPECT_EQ(now.size(), before + 17);
    }
    EXPECT_GT(halfway, 0) << "no failure fell in the drive's creation step";
}

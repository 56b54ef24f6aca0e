/*
 * Runs the executive inside a simulated host and checks its schedule, status, start and stop,
 * restart requests and the suite's subscription. Most tests seed faults or repository objects,
 * call startSuite(), step the clock with ticks(), then read the status instance, the log and the
 * recorded calls. Seeds meant for the first ticks must be in place before the clock moves. Because
 * the thread sleeps between steps, tick numbers can be compared exactly. One test uses the real
 * clock, and another a clock that holds the thread before its first step.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CimPropertyTable.h"
#include "ExecutiveHostFixture.h"

extern "C" {
// The one definition of the hook that the fixture header declares; null means no hook is set, and
// TearDown puts it back to null.
void (*vrkFixturePerformWorkHook)(const char* provider) = nullptr;
}

namespace {

using vrktest::arrayOf;
using vrktest::textOf;

// The expected call ticks, with last included when a step lands on it: every(14, 30, 60) gives 14
// and 44, since 74 is past the end. The step must be above 0, or the loop would not end.
std::vector<uint64_t> every(uint64_t first, uint64_t step, uint64_t last) {
    std::vector<uint64_t> out;
    for (uint64_t t = first; t <= last; t += step) out.push_back(t);
    return out;
}

class ExecutiveHostTest : public vrktest::ExecutiveHostFixture {};

}  // namespace

TEST_F(ExecutiveHostTest, DrivesEveryPluginOnItsScheduleInDiscoveryOrder) {
    startSuite();
    // A worker's counter starts at its stagger and a call is due when it reaches the interval. B
    // starts at 16 and needs 14 ticks to reach 30. C starts past its interval, so it is called on
    // tick 1 and then every 10 ticks.
    ticks(300);
    auto calls = callTicks();
    EXPECT_EQ(calls["VRKFixA"], every(30, 30, 300));  // interval 30, stagger 0
    EXPECT_EQ(calls["VRKFixB"], every(14, 30, 300));  // stagger 16
    EXPECT_EQ(calls["VRKFixC"], every(1, 10, 300));   // stagger above the interval
    EXPECT_EQ(calls["VRKFixD"], every(1, 1, 300));    // interval 1: every tick

    // On a shared tick the workers are called in the order they were found.
    CmpiCpp::CmpiInstance s = status();
    auto workers = arrayOf<std::string>(s, "WorkerProviderName");
    // The order matters below: the array values of the status are compared by position, so a
    // changed discovery order must stop the test here.
    ASSERT_EQ(workers, (std::vector<std::string>{"VRKFixA", "VRKFixB", "VRKFixC", "VRKFixD"}));
    auto order = callOrder();
    // Tick 1: C and D; tick 30: A, then D.
    ASSERT_GE(order.size(), 3u);
    // Only C and D are due on tick 1, so the first two recorded calls show that C, found earlier,
    // is called before D.
    EXPECT_EQ(order[0], "VRKFixC");
    EXPECT_EQ(order[1], "VRKFixD");

    // The first call started each provider, once.
    for (const char* name : {"VRKFixA", "VRKFixB", "VRKFixC", "VRKFixD"}) {
        std::size_t made = 0;
        // The comparison gives a bool that is added as 0 or 1. The recorded argument is a
        // std::string, so the text is compared and not the pointer.
        for (const auto& c : vrksim::calls("fixture.construct")) made += c.args == name;
        EXPECT_EQ(made, 1u) << name;
    }
    // Discovery ran once, on the first tick.
    EXPECT_EQ(log_.count("executive up call for provider autostart success"), 1u);

    // The values follow from 300 ticks. A passes 300 / 30 = 10 times, B at 14 to 284 also 10
    // times, C at 1 to 291 30 times and D on each tick. The counters show the ticks since the last
    // call: A and D were called on tick 300, B 16 ticks and C 9 ticks before. Startup and call
    // times are checked by type alone.
    vrktest::expectCimProperties(
        s, {
               {"InstanceID", CMPI_string, "VRK_ExecutiveStatus"},
               {"IsRunning", CMPI_boolean, "true"},
               {"StartupStatus", CMPI_string, "OK"},
               vrktest::ofType("StartupTime", CMPI_uint64),
               {"ElapsedTimeRunning", CMPI_uint64, "300"},
               {"RestartStatus", CMPI_string, "None Requested"},
               {"WorkerProviderName", CMPI_stringA, "{VRKFixA,VRKFixB,VRKFixC,VRKFixD}"},
               {"WorkerClassName", CMPI_stringA,
                "{VRK_AutoStartFixA,VRK_AutoStartFixB,VRK_AutoStartFixC,VRK_AutoStartFixD}"},
               {"WorkerNameSpace", CMPI_stringA, "{root/qzx,root/qzx,root/qzx,root/qzx}"},
               {"WorkerPollInterval", CMPI_uint32A, "{30,30,10,1}"},
               {"WorkerLastCall", CMPI_uint32A, "{0,16,9,0}"},
               {"WorkerPassStatusCount", CMPI_uint32A, "{10,10,30,300}"},
               {"WorkerFailStatusCount", CMPI_uint32A, "{0,0,0,0}"},
               {"WorkerExceptionCount", CMPI_uint32A, "{0,0,0,0}"},
               vrktest::ofType("WorkerLastTime", CMPI_uint64A),
               vrktest::ofType("WorkerMaxTime", CMPI_uint64A),
           });
    EXPECT_TRUE(log_.contains("success VRKFixA:root/qzx:VRK_AutoStartFixA:PerformWork status:0"));
}

TEST_F(ExecutiveHostTest, FailingAndThrowingCallsAreCountedAndKeepTheirSchedule) {
    // A returns status 3 and B throws on each call. The two outcomes go to different counters, and
    // neither may stop the thread or shift the next call.
    vrksim::set("fixture.results.VRKFixA", 3);
    vrksim::set("fixture.results.VRKFixB", "throw");
    startSuite();
    ticks(60);
    EXPECT_EQ(callTicks()["VRKFixA"], every(30, 30, 60));
    EXPECT_EQ(callTicks()["VRKFixB"], every(14, 30, 60));
    CmpiCpp::CmpiInstance s = status();
    // Index 0 is A and index 1 is B, the discovery order. In 60 ticks each is called twice, A at
    // 30 and 60, B at 14 and 44, so both counters stand at 2. A throwing call must not count as a
    // pass as well.
    EXPECT_EQ(arrayOf<unsigned int>(s, "WorkerFailStatusCount")[0], 2u);
    EXPECT_EQ(arrayOf<unsigned int>(s, "WorkerExceptionCount")[1], 2u);
    EXPECT_EQ(arrayOf<unsigned int>(s, "WorkerPassStatusCount")[1], 0u);
    EXPECT_TRUE(log_.contains("fail VRKFixA:root/qzx:VRK_AutoStartFixA:PerformWork status:3"));
    EXPECT_TRUE(log_.contains("exception: "));
}

TEST_F(ExecutiveHostTest, StatusBeforeAnyTriggerAndTheTriggerClasses) {
    startHost();
    // The status class is not a trigger class, so prepare() lets this request through without a
    // start. The texts are the ones the provider's constructor set, and the worker arrays exist
    // but are empty.
    CmpiCpp::CmpiInstance s = status();  // asking for the status starts nothing
    EXPECT_FALSE(static_cast<bool>(s.getProperty("IsRunning")));
    EXPECT_EQ(textOf(s, "StartupStatus"), "Not Running");
    EXPECT_EQ(static_cast<unsigned long long>(s.getProperty("StartupTime")), 0u);
    EXPECT_EQ(textOf(s, "RestartStatus"), "None Requested");
    EXPECT_TRUE(arrayOf<std::string>(s, "WorkerProviderName").empty());
    EXPECT_TRUE(arrayOf<unsigned long long>(s, "WorkerMaxTime").empty());
    EXPECT_FALSE(log_.contains("starting VRKExecutive ..."));

    // The trigger class yields no instances; the start is a side effect of asking. The second
    // enumeration finds the executive running and must not log another start.
    EXPECT_TRUE(host->enumerateInstances(path(vrktest::kTrigger).get()).empty());
    EXPECT_EQ(log_.count("executive started"), 1u);
    EXPECT_TRUE(host->enumerateInstances(path(vrktest::kTrigger).get()).empty());
    EXPECT_EQ(log_.count("starting VRKExecutive ..."), 1u);  // running: the class is not looked at

    try {
        host->getInstance(path("root/interop:VRK_AutoStartAurentRootInterop.Name=\"x\"").get());
        // Reached only when the call returns without throwing; otherwise the test would pass
        // without having checked the return code.
        ADD_FAILURE() << "a trigger class has no instance";
    } catch (const vrkcimom::HostError& e) {
        EXPECT_EQ(e.rc(), CMPI_RC_ERR_NOT_FOUND);
    }
    try {
        host->getInstance(path("root/qzx:VRK_ExecutiveStatus.InstanceID=\"other\"").get());
        ADD_FAILURE() << "only one status instance exists";
    } catch (const vrkcimom::HostError& e) {
        EXPECT_EQ(e.rc(), CMPI_RC_ERR_NOT_FOUND);
    }
}

TEST_F(ExecutiveHostTest, AGetOfTheRootInteropTriggerStartsTheExecutive) {
    startHost();
    // prepare() runs before the lookup fails, so the executive starts although the client gets an
    // error.
    EXPECT_THROW(host->getInstance(path("root/interop:VRK_AutoStartAurentRootInterop").get()),
                 vrkcimom::HostError);
    EXPECT_TRUE(static_cast<bool>(status().getProperty("IsRunning")));
}

// A client that asks for the status right after the trigger (another
// request served at the same time) finds the executive started, even while
// its thread has not yet begun.
TEST_F(ExecutiveHostTest, TheStatusSaysStartedAsSoonAsTheTriggerReturns) {
    // Holds every thread started on it before its first step.
    class HeldStarts : public vrktest::SteppedClock {
    public:
        void threadBegins() override {
            std::unique_lock<std::mutex> lock(_mutex);
            // The predicate covers spurious wake-ups, and also the case where letBegin() runs
            // before the thread gets here: _go is then already true and the thread does not wait.
            _changed.wait(lock, [&] { return _go; });
        }
        void letBegin() {
            std::lock_guard<std::mutex> lock(_mutex);
            _go = true;
            _changed.notify_all();
        }

    private:
        std::mutex _mutex;
        std::condition_variable _changed;
        bool _go = false;
    } held;
    // Must be installed before the trigger, because the thread meets the clock in its very first
    // step.
    VRK::sys::setClock(&held);
    startHost();
    host->enumerateInstances(path(vrktest::kTrigger).get());
    // The thread is still held, so the "OK" read here can only have been written by start()
    // itself.
    CmpiCpp::CmpiInstance s = status();
    EXPECT_TRUE(static_cast<bool>(s.getProperty("IsRunning")));
    EXPECT_EQ(textOf(s, "StartupStatus"), "OK");
    held.letBegin();
    ASSERT_TRUE(held.waitSleeping());
    // The held clock is a local object and ends before TearDown runs. The thread must therefore be
    // let go and the host ended here, and the fixture's clock put back, so that nothing refers to
    // the held clock afterwards.
    held.release();
    host.reset();
    VRK::sys::setClock(&clock_);
}

TEST_F(ExecutiveHostTest, StartFailuresAreRecordedInTheStatus) {
    // No context to attach with: not started, and the next trigger tries again.
    vrksim::Fault once;
    // The fault hits one call and is then spent, so the second trigger below gets its context and
    // reaches the thread.
    once.mode = vrksim::Fault::Mode::Once;
    vrksim::setFault("host.prepareAttachThread", once);
    startHost();
    host->enumerateInstances(path(vrktest::kTrigger).get());
    EXPECT_FALSE(static_cast<bool>(status().getProperty("IsRunning")));
    // Without a context start() returns before it touches the startup status, so the text from
    // construction stays.
    EXPECT_EQ(textOf(status(), "StartupStatus"), "Not Running");

    vrksim::setFault("host.attachThread", vrksim::Fault{});
    host->enumerateInstances(path(vrktest::kTrigger).get());
    // The attach fails on the executive's own thread, after the trigger has returned, so the test
    // waits for the log line before it reads the status.
    ASSERT_TRUE(log_.waitFor("CMPI attach thread failure, exiting thread", std::chrono::seconds(10)));
    CmpiCpp::CmpiInstance s = status();
    // The thread has ended, yet the executive counts as running: the context that isRunning()
    // looks at is released by stop() and not by the thread. The startup status tells what
    // happened, and no tick was run.
    EXPECT_TRUE(static_cast<bool>(s.getProperty("IsRunning")));
    EXPECT_EQ(textOf(s, "StartupStatus"), "CMPI attach thread failure at initialization, exiting pthread");
    EXPECT_EQ(static_cast<unsigned long long>(s.getProperty("ElapsedTimeRunning")), 0u);
}

TEST_F(ExecutiveHostTest, ADiscoveryFailureEndsTheThread) {
    vrksim::Fault fail;
    fail.rc = CMPI_RC_ERR_FAILED;
    fail.data = {{"message", "no providers"}};
    // Discovery runs on the first tick, so startSuite() still succeeds with this fault set; the
    // failure shows once the clock is released.
    vrksim::setFault("host.upcall.enumerate[root/qzx:VRK_AutoStart]", fail);
    startSuite();
    clock_.release();
    ASSERT_TRUE(log_.waitFor("_findWorkers::failed with an error", std::chrono::seconds(10)));
    CmpiCpp::CmpiInstance s = status();
    // With position 0, rfind can match only at the start of the text, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(textOf(s, "StartupStatus").rfind("_findWorkers::CmpiStatus exception has occured :", 0), 0u)
        << textOf(s, "StartupStatus");
    // As with a failed attach, the context stays until stop(), so IsRunning remains true after the
    // thread has ended.
    EXPECT_TRUE(static_cast<bool>(s.getProperty("IsRunning")));
    EXPECT_TRUE(vrksim::calls("fixture.PerformWork").empty());
}

TEST_F(ExecutiveHostTest, AHostNameChangeAsksForARestartThroughTheDeclaredEntry) {
    startSuite();
    // The first tick does discovery under the old name. The new name is then in place for 29 more
    // ticks, up to tick 30, without a restart, which shows that the name is checked on a schedule
    // of its own.
    ticks(1);
    setHostName("exec-host-b");
    ticks(29);
    EXPECT_EQ(restartCalls(), 0u);
    ticks(1);  // tick 31: the first host check
    EXPECT_EQ(restartCalls(), 1u);
    EXPECT_EQ(textOf(status(), "RestartStatus"), "restart request worked");
    EXPECT_TRUE(log_.contains("old hostname = exec-host-a, new hostname = exec-host-b, restartNeeded = 0"));
    // The next check falls on tick 62. The first one stored the new name, so this one sees no
    // difference and asks for nothing, though the log shows that it ran.
    ticks(31);  // tick 62: the name is the stored one now
    EXPECT_EQ(restartCalls(), 1u);
    EXPECT_EQ(log_.count("CMPI checking for new hostname"), 2u);

    host->setRestartAnswer(CMPI_RC_ERR_FAILED, "busy");
    setHostName("exec-host-c");
    // The third check, on tick 93, finds another new name. The request is made and refused, so the
    // call count rises while the status tells of the failure.
    ticks(31);
    EXPECT_EQ(restartCalls(), 2u);
    EXPECT_EQ(textOf(status(), "RestartStatus"), "restart request failed");
    // The workers keep their paths and schedule.
    EXPECT_EQ(callTicks()["VRKFixA"], every(30, 30, 93));
}

TEST_F(ExecutiveHostTest, APluginStartedUnderAnotherHostNameAlsoAsksForARestart) {
    startHost();
    // The fixture's chain, and with it its start host, is made now.
    host->enumerateInstances(path("root/qzx:VRK_AutoStartFixA").get());
    setHostName("exec-host-b");
    // The executive alone is made afresh under the new name; the fixture
    // keeps the host it started under.
    ASSERT_TRUE(host->unloadProvider("VRKExecutive"));
    // The executive reads its host name when it is constructed, so the new one already knows
    // exec-host-b and its own comparison finds no change. The restart below must come from the
    // older name that the plug-in reports.
    host->enumerateInstances(path("root/qzx:VRK_AutoStartFixA").get());
    startSuite();
    ticks(31);
    EXPECT_TRUE(log_.contains("Provider reports different hostname"));
    EXPECT_EQ(restartCalls(), 1u);
}

// On the real clock, a shutdown while the thread sleeps between ticks
// returns at once instead of at the end of the tick.
TEST_F(ExecutiveHostTest, ShutdownEndsTheSleepBetweenTicks) {
    // Takes away the stepped clock that SetUp installed. The fixture's startSuite() waits for that
    // clock to see a sleeper, so this test starts the suite through the host and waits for a log
    // line instead.
    VRK::sys::setClock(nullptr);
    startHost();
    ASSERT_TRUE(host->startSuite());
    ASSERT_TRUE(log_.waitFor("executive thread started", std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // into its first sleep
    auto started = std::chrono::steady_clock::now();
    host->shutdown();
    // A steady clock is used because wall time may be set during the test. The bound leaves room
    // for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_TRUE(log_.contains("executive shutdown detected, exiting thread"));
}

TEST_F(ExecutiveHostTest, WithoutTheDeclaredEntryNoRestartIsRequested) {
    vrkcimom::HostConfig c = config();
    c.declareRestart = false;
    // The host is made here with the changed configuration; startSuite() makes a host only when
    // there is none, so it uses this one.
    startHost(c);
    startSuite();
    ticks(1);
    setHostName("exec-host-b");
    // Brings the count to tick 31, the first host name check. The change is noticed, but with no
    // declared entry the host records no restart, and the status says why.
    ticks(30);
    EXPECT_EQ(restartCalls(), 0u);
    EXPECT_EQ(textOf(status(), "RestartStatus"), "restart request not supported");
}

// ---- the suite's subscription ------------------------------------------------

namespace {

// Builds the text path of a filter or handler. The class appears twice, as the class of the path
// and as the CreationClassName key, and the two must match.
std::string named(const std::string& cls, const std::string& name) {
    return "root/interop:" + cls +
           ".SystemCreationClassName=\"CIM_ComputerSystem\",SystemName=\"localhost\"," +
           "CreationClassName=\"" + cls + "\",Name=\"" + name + "\"";
}
std::string filterPath(const std::string& name) { return named("CIM_IndicationFilter", name); }
std::string handlerPath(const std::string& name) { return named("CIM_IndicationHandlerCIMXML", name); }
// The two keys of a subscription are themselves paths that contain quotes, so each is quoted again
// before it is put into the outer path.
std::string subscriptionPath(const std::string& filter, const std::string& handler) {
    return "root/interop:CIM_IndicationSubscription.Filter=" + vrkcimom::quoteValue(filter) +
           ",Handler=" + vrkcimom::quoteValue(handler);
}

vrksim::json filter(const std::string& name) {
    return {{"path", filterPath(name)},
            {"properties", {{"Name", name}, {"Query", "SELECT * FROM CIM_ProcessIndication"}}}};
}
vrksim::json handler(const std::string& name, const std::string& destination) {
    return {{"path", handlerPath(name)}, {"properties", {{"Name", name}, {"Destination", destination}}}};
}
// Takes full paths, not names, and stores them with type "ref", so that the host sees references
// and not plain strings.
vrksim::json subscription(const std::string& filter, const std::string& handler) {
    return {{"path", subscriptionPath(filter, handler)},
            {"properties",
             {{"Filter", {{"type", "ref"}, {"value", filter}}},
              {"Handler", {{"type", "ref"}, {"value", handler}}}}}};
}

class ExecutiveSubscriptionTest : public vrktest::ExecutiveHostFixture {
protected:
    // Every object of the repository as "path -> Destination" (empty for
    // objects without one).
    std::map<std::string, std::string> repository() {
        std::map<std::string, std::string> out;
        for (const vrkcimom::Instance& i : host->repositoryContents()) {
            CmpiCpp::CmpiInstance inst(i.get());
            std::string destination;
            try {
                // Reading a property that an object lacks throws, which is normal here for filters
                // and subscriptions. The catch leaves the destination empty and the object still
                // listed.
                destination = static_cast<std::string>(inst.getProperty("Destination"));
            } catch (const CmpiCpp::CmpiStatus&) {
            }
            out[vrkcimom::pathText(i->ft->getObjectPath(i.get(), nullptr))] = destination;
        }
        return out;
    }
    // An object without a destination gives an empty text, so absence needs a marker of its own.
    // Testing for an empty text would report an existing filter or subscription as missing.
    bool holds(const std::string& path) { return destinationOf(path) != "(absent)"; }
    std::string destinationOf(const std::string& path) {
        for (const auto& e : repository())
            if (vrkcimom::samePath(this->path(e.first).get(), this->path(path).get())) return e.second;
        return "(absent)";
    }
};

// Joins the filter and the handler that are both named "vrk". Tests look for this exact pair,
// since another client's subscription may share one of the two.
const std::string kSuiteSubscription = subscriptionPath(filterPath("vrk"), handlerPath("vrk"));

}  // namespace

TEST_F(ExecutiveSubscriptionTest, CreatedOnceOnTheThirtiethTick) {
    startSuite();
    ticks(29);
    // Nothing is made up to tick 29, so the three objects found after the next tick can only come
    // from tick 30.
    EXPECT_TRUE(repository().empty());
    ticks(1);
    ASSERT_EQ(repository().size(), 3u);
    EXPECT_TRUE(holds(kSuiteSubscription));
    EXPECT_EQ(destinationOf(handlerPath("vrk")), "file:///dev/null");
    EXPECT_TRUE(log_.contains("created auto filter"));
    EXPECT_TRUE(log_.contains("created auto handler / destination"));
    EXPECT_TRUE(log_.contains("created auto subscription"));
    // Tick 90 would be a further multiple of 30; the count of 1 shows that the work is done once
    // and not every 30 ticks.
    ticks(60);
    EXPECT_EQ(log_.count("autoIndication Subscribe"), 1u);
}

TEST_F(ExecutiveSubscriptionTest, ObjectsOfAnEarlierRunAreKept) {
    // Seeded before startSuite() makes the host, so the objects are there from the first tick.
    vrksim::set("host.repository",
                vrksim::json::array({filter("vrk"), handler("vrk", "file:///dev/null"),
                                     subscription(filterPath("vrk"), handlerPath("vrk"))}));
    startSuite();
    ticks(30);
    // Each creation fails because its object exists. The handler's destination is already the
    // expected one, so the failures lead to no deletion.
    EXPECT_TRUE(log_.contains("filter create exception: "));
    EXPECT_TRUE(log_.contains("handler create exception: "));
    EXPECT_TRUE(log_.contains("subscription create exception: "));
    // The blank after the word lets this one check cover the subscription, handler and filter
    // messages together.
    EXPECT_FALSE(log_.contains("deleted "));
    EXPECT_EQ(repository().size(), 3u);
    EXPECT_EQ(destinationOf(handlerPath("vrk")), "file:///dev/null");
}

TEST_F(ExecutiveSubscriptionTest, StaleObjectsAreReplacedAndOtherClientsSubscriptionsStay) {
    vrksim::set(
        "host.repository",
        vrksim::json::array({filter("vrk"), handler("vrk", "file://"),
                             subscription(filterPath("vrk"), handlerPath("vrk")),
                             // another client's: its handler's name holds "vrk", its filter is its own
                             filter("other"), handler("myvrk", "file://"),
                             subscription(filterPath("other"), handlerPath("myvrk")),
                             // and one that uses the suite's handler with a filter of its own
                             subscription(filterPath("other"), handlerPath("vrk"))}));
    startSuite();
    ticks(30);
    EXPECT_TRUE(log_.contains("Destination = file://"));
    EXPECT_TRUE(log_.contains("deleted Subscription"));
    EXPECT_TRUE(log_.contains("deleted Handler"));
    EXPECT_TRUE(log_.contains("deleted Filter"));
    EXPECT_EQ(destinationOf(handlerPath("vrk")), "file:///dev/null");  // made again
    EXPECT_TRUE(holds(kSuiteSubscription));
    // Neither a handler name that merely contains "vrk" nor the use of the suite's handler is
    // enough for deletion. The second subscription names the handler by path, so it is still valid
    // once that handler is made again.
    EXPECT_TRUE(holds(subscriptionPath(filterPath("other"), handlerPath("myvrk"))));
    EXPECT_TRUE(holds(subscriptionPath(filterPath("other"), handlerPath("vrk"))));
    EXPECT_EQ(destinationOf(handlerPath("myvrk")), "file://");
    // Seven objects were seeded; three are deleted and the same three made again, so the count
    // ends where it began.
    EXPECT_EQ(repository().size(), 7u);
}

TEST_F(ExecutiveSubscriptionTest, FailingRepositoryCallsAreLoggedAndSurvived) {
    vrksim::set("host.repository",
                vrksim::json::array({filter("vrk"), handler("vrk", "file://"),
                                     subscription(filterPath("vrk"), handlerPath("vrk"))}));
    // The subscription's deletion fails; the filter's works, so the three
    // are made again.
    vrksim::setFault("host.repository.delete[CIM_IndicationSubscription]", vrksim::Fault{});
    startSuite();
    ticks(30);
    EXPECT_TRUE(log_.contains("Subscription delete exception: "));
    EXPECT_TRUE(log_.contains("deleted Handler"));
    EXPECT_TRUE(log_.contains("deleted Filter"));
    // The new destination shows that the handler was really replaced although the deletion before
    // it failed.
    EXPECT_EQ(destinationOf(handlerPath("vrk")), "file:///dev/null");
    // One failure comes from the first attempt, before the clean-up, and one from the attempt
    // after it; both meet the subscription that could not be deleted.
    EXPECT_EQ(log_.count("subscription create exception: "), 2u);  // the old one is still there
}

TEST_F(ExecutiveSubscriptionTest, AFailingEnumerationEndsTheCleanUpAndTheThreadTicksOn) {
    vrksim::set("host.repository",
                vrksim::json::array({filter("vrk"), handler("vrk", "file://"),
                                     subscription(filterPath("vrk"), handlerPath("vrk"))}));
    // The clean-up has to list the handlers to find stale ones. With the listing refused it cannot
    // tell what to delete, so it must leave all three objects alone.
    vrksim::setFault("host.repository.enumerate[CIM_IndicationHandlerCIMXML]", vrksim::Fault{});
    startSuite();
    ticks(30);
    EXPECT_TRUE(log_.contains("subscription clean-up ended: "));
    EXPECT_FALSE(log_.contains("deleted "));
    EXPECT_EQ(repository().size(), 3u);
    ticks(30);
    // The call on tick 60 comes after the failed clean-up on tick 30, which shows that the error
    // did not end the thread.
    EXPECT_EQ(callTicks()["VRKFixA"], every(30, 30, 60));
}

TEST_F(ExecutiveSubscriptionTest, AFailedCreationIsLoggedAndTheOthersStillMade) {
    vrksim::Fault once;
    // Only the first filter creation fails. The handler made after it must not be affected, which
    // shows that each creation handles its own error.
    once.mode = vrksim::Fault::Mode::Once;
    vrksim::setFault("host.repository.create[CIM_IndicationFilter]", once);
    startSuite();
    ticks(30);
    EXPECT_TRUE(log_.contains("filter create exception: "));
    EXPECT_TRUE(log_.contains("created auto handler / destination"));
    // A subscription whose filter is not there could never deliver: the
    // host refuses it, and the executive logs that as any failed creation.
    EXPECT_TRUE(log_.contains("subscription create exception: "));
    EXPECT_FALSE(log_.contains("created auto subscription"));
    EXPECT_FALSE(holds(kSuiteSubscription));
    EXPECT_EQ(destinationOf(handlerPath("vrk")), "file:///dev/null");
}

/*
 * Runs the executive provider inside a simulated host and checks how its thread starts, ticks,
 * restarts and stops while other threads call in. The tests hold the clock to place an event on a
 * chosen tick, then release it and wait for log lines, because the work happens on the executive's
 * own thread.
 */
#include <dlfcn.h>

#include <atomic>
#include <thread>

#include "ExecutiveHostFixture.h"
#include "vrkcmpi/VrkCmpi.h"

extern "C" {
// C linkage keeps the plain symbol name, so separately built code can refer to this hook by name.
// Null means no hook is set.
void (*vrkFixturePerformWorkHook)(const char* provider) = nullptr;
}

namespace {

using vrktest::textOf;

class ExecutiveThreadsTest : public vrktest::ExecutiveHostFixture {};

// The executive's instance face as the object manager holds it.
CMPIInstanceMI* executiveFace(const CMPIBroker* broker) {
    // RTLD_NOLOAD yields a handle only if the library is already loaded, so this reaches the
    // host's copy and never brings in a new one.
    void* lib = dlopen(VRK_BUILD_DIR "/lib/libVRKExecutiveProvider.so", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return nullptr;
    auto create =
        reinterpret_cast<CMPIInstanceMI* (*)(const CMPIBroker*, const CMPIContext*, const char*,
                                             CMPIStatus*)>(dlsym(lib, "_Generic_Create_InstanceMI"));
    // Drops just the reference taken above; the host's own reference keeps the library mapped, so
    // create stays valid.
    dlclose(lib);
    if (!create) return nullptr;
    CMPIStatus st{CMPI_RC_OK, nullptr};
    return create(broker, VRK::cmpi::newContext(), "VRKExecutive", &st);
}

// Global because the hook is a plain function pointer, and a lambda with captures cannot convert
// to one.
const CMPIBroker* hookBroker = nullptr;

}  // namespace

TEST_F(ExecutiveThreadsTest, ConcurrentTriggersStartOneThread) {
    startHost();
    host->loadAll();
    std::atomic<bool> go{false};
    std::vector<std::thread> clients;
    // Each client spins until go is set, so the eight triggers arrive as close together as
    // possible and compete to start the thread.
    for (int i = 0; i < 8; ++i)
        clients.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            host->enumerateInstances(path(vrktest::kTrigger).get());
        });
    go.store(true);
    for (auto& t : clients) t.join();
    EXPECT_EQ(log_.count("executive started"), 1u);
    EXPECT_EQ(host->recorder().count([](const vrkcimom::Record& r) { return r.op == "prepareAttachThread"; }),
              1u);
}

TEST_F(ExecutiveThreadsTest, StatusReadsWhileTheThreadDiscoversAndTicks) {
    startSuite();
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int i = 0; i < 200 && !done.load(); ++i) {
            CmpiCpp::CmpiInstance s = status();
            auto names = vrktest::arrayOf<std::string>(s, "WorkerProviderName");
            auto counts = vrktest::arrayOf<unsigned int>(s, "WorkerPassStatusCount");
            EXPECT_EQ(names.size(), counts.size());
        }
    });
    clock_.release();
    // Kept in a variable so that the reader is joined whatever the outcome; destroying a joinable
    // std::thread would end the process.
    const bool worked = log_.waitFor("success VRKFixA", std::chrono::seconds(20));
    done.store(true);
    reader.join();
    EXPECT_TRUE(worked);
}

TEST_F(ExecutiveThreadsTest, StopJoinsTheThreadAtShutdown) {
    startSuite();
    ticks(5);
    clock_.release();
    host->shutdown();
    EXPECT_TRUE(log_.contains("waiting for executive thread to stop..."));
    EXPECT_TRUE(log_.contains("excutive thread has stopped"));
    EXPECT_TRUE(log_.contains("executive shutdown detected, exiting thread"));
}

TEST_F(ExecutiveThreadsTest, ARestartCarriedOutForTheExecutiveThreadCompletes) {
    startHost();
    host->setRestartMode(vrkcimom::RestartMode::Restart);
    startSuite();
    ticks(1);
    // The name changes after tick 1, and 29 more ticks stop at 30, one short of the first host
    // check on 31. The change is therefore noticed only after the release below.
    setHostName("exec-host-b");
    ticks(29);
    // Tick 31 asks for the restart; the host then unloads everything, which
    // stops the executive from the host's own thread.
    clock_.release();
    ASSERT_TRUE(log_.waitFor("CMPI request to restart providers worked", std::chrono::seconds(20)));
    host->waitForRestart();
    EXPECT_TRUE(log_.contains("excutive thread has stopped"));
}

TEST_F(ExecutiveThreadsTest, ACleanupFromInsideAWorkerCallEndsTheThreadAfterThatTick) {
    startHost();
    hookBroker = host->broker();
    vrkFixturePerformWorkHook = [](const char* provider) {
        if (std::string(provider) != "VRKFixC") return;
        vrkFixturePerformWorkHook = nullptr;  // once
        CMPIInstanceMI* mi = executiveFace(hookBroker);
        ASSERT_NE(mi, nullptr);
        mi->ft->cleanup(mi, VRK::cmpi::newContext(), true);
    };
    startSuite();
    // FixC is called on tick 1; its call stops the executive, which ends
    // after the rest of that tick without sleeping again.
    clock_.tick(1, std::chrono::milliseconds(0));
    ASSERT_TRUE(log_.waitFor("executive shutdown detected, exiting thread", std::chrono::seconds(10)));
    EXPECT_TRUE(log_.contains("waiting for executive thread to stop..."));
    clock_.release();
    host->shutdown();
    // Counted after the shutdown, when a call from any further tick would already have been
    // recorded.
    EXPECT_EQ(vrksim::calls("fixture.PerformWork").size(), 2u);  // FixC and FixD on tick 1 only
}

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "CmpiArgs.h"
#include "CmpiCpp.h"
#include "FrameworkFixture.h"
#include "MethodValueSink.h"
#include "SystemInfo.h"
#include "TempRoot.h"
#include "TestClocks.h"
#include "VRKRKLRecordLogProvider.h"

// Requests wait while the worker rebuilds the collection: every enumeration
// sees a whole log.
TEST(RKLRecordLogThreads, RequestsAndRebuildsDoNotInterleave) {
    TempRoot root;
    std::filesystem::copy(VRK_SOURCE_DIR "/sim/servers/standard", root.path(),
                          std::filesystem::copy_options::recursive);
    vrktest::FastClock clock;
    VRK::sys::setClock(&clock);
    {
        vrktest::TestBroker broker;
        Logger logger("VRKRKLRecordLog");
        VRK::VRKRKLRecordLogProvider provider(broker.broker(), logger);
        CmpiCpp::CmpiObjectPath entries =
            CmpiCpp::makeCmpiObjectPath(broker.broker(), "root/qzx", "VRK_RKLLogEntry");
        CmpiCpp::CmpiObjectPath autoStart =
            CmpiCpp::makeCmpiObjectPath(broker.broker(), "root/qzx", "VRK_AutoStartRKL");
        std::atomic<bool> done{false};
        std::thread worker([&] {
            for (int i = 0; i < 50; ++i) {
                clock.advanceMicroseconds(121ULL * 1000000ULL);  // every call rebuilds
                vrktest::MethodValueSink sink;
                provider.invokeMethod(CmpiCpp::CmpiContext(), autoStart, "PerformWork",
                                      CmpiCpp::makeCmpiArgs(broker.broker()), sink);
            }
            done.store(true);
        });
        while (!done.load()) {
            vrktest::InstanceSink sink;
            provider.enumInstances(CmpiCpp::CmpiContext(), entries, nullptr, sink);
            EXPECT_EQ(sink.items.size(), 5u);
        }
        worker.join();
    }
    VRK::sys::setClock(nullptr);
}

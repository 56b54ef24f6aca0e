#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "CmpiArgs.h"
#include "CmpiCpp.h"
#include "FrameworkFixture.h"
#include "MethodValueSink.h"
#include "ProbeBroker.h"
#include "TempRoot.h"
#include "VRKProfileRegistrationProvider.h"

TEST(ProfileRegistrationThreads, ConcurrentWorkerRunsProbeOnceWhileClientsRead) {
    TempRoot root;
    std::filesystem::copy(VRK_SOURCE_DIR "/sim/servers/partitionable", root.path(),
                          std::filesystem::copy_options::recursive);
    vrktest::ProbeBroker broker;
    broker.answer("VRK_EthernetCollection", {vrktest::ProbeAnswer::Instance, 0, ""});
    Logger logger("VRKProfileRegistration");
    VRK::VRKProfileRegistrationProvider provider(broker.broker(), logger);
    CmpiCpp::CmpiObjectPath autoStart =
        CmpiCpp::makeCmpiObjectPath(broker.broker(), "root/qzx", "VRK_AutoStartProfileRegistration");
    CmpiCpp::CmpiObjectPath collections =
        CmpiCpp::makeCmpiObjectPath(broker.broker(), "root/qzx", "VRK_SIDataCollection");

    std::atomic<bool> go{false}, done{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            vrktest::MethodValueSink sink;
            provider.invokeMethod(CmpiCpp::CmpiContext(), autoStart, "PerformWork",
                                  CmpiCpp::makeCmpiArgs(broker.broker()), sink);
            EXPECT_EQ(sink.values, std::vector<unsigned int>{0});
        });
    std::thread reader([&] {
        while (!go.load()) std::this_thread::yield();
        while (!done.load()) {
            vrktest::InstanceSink sink;
            provider.enumInstances(CmpiCpp::CmpiContext(), collections, nullptr, sink);
            EXPECT_EQ(sink.items.size(), 18u);
        }
    });
    go.store(true);
    for (auto& t : threads) t.join();
    done.store(true);
    reader.join();

    auto asked = broker.asked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "VRK_EthernetCollection"), 1);
    vrktest::InstanceSink sink;
    provider.enumInstances(CmpiCpp::CmpiContext(), collections, nullptr, sink);
    for (auto& dc : sink.items) {
        if (static_cast<std::string>(dc.getProperty("InstanceID")) != "QZX:P117") continue;
        CmpiCpp::CmpiArray names = dc.getProperty("CollectionClassNames");
        ASSERT_EQ(names.getSize(), 1u);
        EXPECT_EQ(static_cast<std::string>(names.getElementAt(0)), "VRK_EthernetCollection");
    }
}

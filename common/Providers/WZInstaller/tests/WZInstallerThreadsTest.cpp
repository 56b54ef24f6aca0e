// The installer plug-in under concurrent requests (run under ThreadSanitizer
// in CI): racing first requests, and reads and stop requests while a job
// runs.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "InstallerSession.h"

using namespace wztest;

TEST_F(Installer, RacingFirstRequestsStartOneJobWithOneContext) {
    start();
    std::atomic<int> started{0}, refused{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 4; ++i)
        clients.emplace_back([&] {
            const Answer a = install("http://h/p.bin", {4});
            if (a.value == 4096) ++started;
            if (a.value == 6) ++refused;
        });
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(1, started.load());
    EXPECT_EQ(3, refused.load());
    EXPECT_EQ(1u, _host->recorder().byOp("prepareAttachThread").size());
    work->release();
    runUntilEnded();
}

TEST_F(Installer, ReadsAndStopsWhileAJobRuns) {
    start();
    ASSERT_EQ(4096u, install("http://h/p.bin", {4}).value);
    ASSERT_TRUE(work->waitInDownload());
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            enumerate("VRK_WZInstallerConcreteJob");
            call(jobPath(), "GetDetailedStatus", CmpiCpp::makeCmpiArgs(broker()));
        }
    });
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) performWork();
    });
    const Answer stop = stateChange(5);
    EXPECT_EQ(4096u, stop.value);
    worker.join();
    runUntilEnded();
    done = true;
    reader.join();
    EXPECT_EQ("9", job().at("JobState"));
}

TEST_F(Installer, ShutdownWhileAJobRuns) {
    start();
    ASSERT_EQ(4096u, install("http://h/p.bin", {4}).value);
    ASSERT_TRUE(work->waitInDownload());
    _host.reset();  // the job's thread is stopped and joined with the provider
}

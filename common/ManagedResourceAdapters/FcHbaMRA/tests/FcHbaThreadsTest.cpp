// Refreshes on several threads: one adapter's refreshes never overlap, and
// different adapters refresh at the same time.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "FcHbaApiControl.h"
#include "FcHbaFixture.h"

namespace {

using namespace fctest;

class FcHbaThreadsTest : public FcHbaFixture {
protected:
    void TearDown() override {
        // The hooks hold references to locals of the test body, which no longer exist here, so the
        // hook is removed before anything else runs.
        hbasim::setCallHook(nullptr);
        FcHbaFixture::TearDown();
    }
    void twoAdapters() {
        adapters(json::array({adapter("a0", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")}),
                              adapter("a1", "0000:05:00.1", 2, {port("10:00:00:00:00:00:00:02")})}));
    }
};

TEST_F(FcHbaThreadsTest, TwoThreadsRefreshingOneAdapterTakeTurns) {
    twoAdapters();
    FcHbaMRA reader(logger);
    FcHbaAdapterStatusEnum status;
    std::unique_ptr<FcHbaAdapter> a(reader.getFirstData(status));
    ASSERT_TRUE(a);

    // Inside a refresh from the open to the close.
    std::atomic<int> inside{0}, most{0};
    hbasim::setCallHook([&](const std::string& function, std::size_t) {
        if (function == "HBA_OpenAdapter") {
            const int now = ++inside;
            int seen = most.load();
            // Raises most to now unless it is already as high. A failed exchange reloads seen, so
            // the loop ends once another thread has stored an equal or higher value.
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            // Keeps the refresh open for a while, so that a second one would overlap it if nothing
            // held it back.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else if (function == "HBA_CloseAdapter") {
            --inside;
        }
    });
    auto refresh = [&] {
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(0, a->updateAll());
        }
    };
    std::thread t1(refresh), t2(refresh);
    t1.join();
    t2.join();
    EXPECT_EQ(1, most.load());
    ASSERT_EQ(1u, a->ports.size());
    EXPECT_EQ("10:00:00:00:00:00:00:01", a->ports[0].portWWNtoString());
}

TEST_F(FcHbaThreadsTest, DifferentAdaptersRefreshAtTheSameTime) {
    twoAdapters();
    FcHbaMRA reader(logger);
    const Read r = readAll(reader);
    ASSERT_EQ(2u, r.adapters.size());

    // Each refresh waits inside its attribute read until the other adapter's
    // refresh has reached its own.
    std::mutex m;
    std::condition_variable cv;
    int arrived = 0;
    bool met = true;
    hbasim::setCallHook([&](const std::string& function, std::size_t) {
        if (function != "HBA_GetAdapterAttributes") return;
        std::unique_lock<std::mutex> lock(m);
        ++arrived;
        cv.notify_all();
        // If one refresh blocked the other, the second arrival would not come; the time limit then
        // ends the wait and clears met, so the test fails and does not hang.
        if (!cv.wait_for(lock, std::chrono::seconds(10), [&] { return arrived >= 2; })) met = false;
    });
    std::thread t0([&] { EXPECT_EQ(0, r.adapters[0]->updateAll()); });
    std::thread t1([&] { EXPECT_EQ(0, r.adapters[1]->updateAll()); });
    t0.join();
    t1.join();
    EXPECT_TRUE(met) << "one refresh waited for the other";
}

}  // namespace

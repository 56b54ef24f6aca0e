#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ThreadSlot.h"

// Seen by the slow library's constructor through the process's symbols.
extern "C" {
__attribute__((visibility("default"))) std::atomic<bool> vrkSlowOpenEntered{false};
__attribute__((visibility("default"))) std::atomic<bool> vrkSlowOpenRelease{false};
}

namespace {

struct Counted {
    static std::atomic<int> alive;
    std::string text;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};
std::atomic<int> Counted::alive{0};

TEST(ThreadSlot, EachThreadHasItsOwnObjectUntilItEnds) {
    VRK::sys::ThreadSlot<Counted> slot;
    EXPECT_EQ(slot.find(), nullptr);
    Counted& mine = slot.get();
    mine.text = "main";
    EXPECT_EQ(&slot.get(), &mine);
    EXPECT_EQ(slot.find(), &mine);

    const int before = Counted::alive.load();
    std::set<const Counted*> seen{&mine};
    std::vector<std::thread> threads;
    std::vector<const Counted*> objects(4, nullptr);
    std::atomic<std::size_t> made{0};
    for (std::size_t i = 0; i < objects.size(); ++i)
        threads.emplace_back([&, i] {
            Counted& here = slot.get();
            EXPECT_TRUE(here.text.empty());  // made fresh, not the main thread's
            here.text = std::to_string(i);
            EXPECT_EQ(&slot.get(), &here);
            objects[i] = &here;
            // Every thread holds its object until all have made theirs.
            ++made;
            while (made.load() < objects.size()) std::this_thread::yield();
        });
    for (std::thread& t : threads) t.join();
    for (const Counted* c : objects) EXPECT_TRUE(seen.insert(c).second);
    EXPECT_EQ(Counted::alive.load(), before);  // each went with its thread
    EXPECT_EQ(slot.get().text, "main");
}

// A thread's first use does not wait for a library that another thread is
// opening (a thread_local with a destructor would, until the open ends).
TEST(ThreadSlot, AFirstUseDoesNotWaitForALibraryBeingOpened) {
    static VRK::sys::ThreadSlot<Counted> slot;
    std::thread opener([] {
        void* h = ::dlopen(VRK_SLOW_OPENING_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (h) ::dlclose(h);
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!vrkSlowOpenEntered.load() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(vrkSlowOpenEntered.load()) << "the slow library's constructor never ran";

    auto used = std::async(std::launch::async, [] {
        slot.get().text = "first use";
        return slot.get().text;
    });
    const bool done = used.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    vrkSlowOpenRelease.store(true);
    opener.join();
    EXPECT_TRUE(done) << "a thread's first use waited for another thread's dlopen";
    EXPECT_EQ(used.get(), "first use");
}

}  // namespace

// A library whose open does not finish until the test lets it: its
// constructor runs inside dlopen and waits for the test's go-ahead, so the
// loader's locks stay held meanwhile.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct HoldOpen {
    HoldOpen() {
        auto* entered = reinterpret_cast<std::atomic<bool>*>(::dlsym(RTLD_DEFAULT, "vrkSlowOpenEntered"));
        auto* release = reinterpret_cast<std::atomic<bool>*>(::dlsym(RTLD_DEFAULT, "vrkSlowOpenRelease"));
        if (!entered || !release) return;
        entered->store(true);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!release->load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
} holdOpen;

}  // namespace

// The executive's clock: one tick a second, and what falls due on a tick.
//
// The thread body (runExecutiveTicks) is kept apart from the CMPI calls it
// makes, so the cadence can be driven fast through the clock seam.
#pragma once

#include <atomic>
#include <cstdint>

#include "ExecutiveWorker.h"
#include "Logger.h"

namespace VRK {

// Applies the scheduling rule to one worker for one tick: true when its
// "PerformWork" call is due (the counter is then reset to 0).
bool scheduleWorker(ExecutiveWorker& worker);

// The thread's tick counters, read by status requests on other threads.
class ExecutiveTicks {
public:
    static constexpr uint64_t kTickLimit = 4294967295ULL;

    // Step 2 of a tick: the tick count (held at kTickLimit) and the ticks
    // since the last host check (no limit).
    void advance();
    uint64_t tickCount() const { return _tickCount.load(); }
    uint64_t ticksSinceHostCheck() const { return _sinceHostCheck.load(); }
    void hostChecked() { _sinceHostCheck.store(0); }
    // Host checks fall on ticks 31, 62, ... 1178, then every 301 ticks.
    bool hostCheckDue() const;
    // The subscription is attempted on the 30th tick.
    bool subscriptionDue() const { return tickCount() > 29; }

    // Tests start the counters elsewhere than 0.
    void setForTest(uint64_t tickCount, uint64_t sinceHostCheck) {
        _tickCount.store(tickCount);
        _sinceHostCheck.store(sinceHostCheck);
    }

private:
    std::atomic<uint64_t> _tickCount{0};
    std::atomic<uint64_t> _sinceHostCheck{0};
};

// What a tick does, in the order the thread runs it.
class ExecutiveTickSteps {
public:
    virtual ~ExecutiveTickSteps() = default;
    virtual bool stopRequested() = 0;
    virtual bool hasWorkers() = 0;
    // Discovery; false when the enumeration failed (the thread then ends).
    virtual bool findWorkers() = 0;
    virtual void autoSubscribe() = 0;
    virtual void checkHostName() = 0;
    // Applies the scheduling rule to every worker in list order and makes
    // the calls that fall due.
    virtual void runWorkers() = 0;
};

enum class ExecutiveEnd { Stopped, DiscoveryFailed };

// Ticks until the stop flag is seen or discovery fails.
ExecutiveEnd runExecutiveTicks(ExecutiveTickSteps& steps, ExecutiveTicks& ticks, const Logger& logger);

}  // namespace VRK

// The executive's clock: one tick a second, and what falls due on a tick.
//
// The thread body (runExecutiveTicks) is kept apart from the CMPI calls it
// makes, so the cadence can be driven fast through the clock seam.
#pragma once

#include <atomic>
#include <cstdint>

#include "ExecutiveWorker.h"
#include "Logger.h"
#include "SystemInfo.h"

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

// One tick a second, against deadlines: tick n falls n seconds after the
// start whatever the work of the ticks before took.  A tick whose work ran
// past the next deadline is followed at once by the next; when the work
// overran a whole tick or more, the ticks missed are dropped and the count
// goes on from then.
constexpr unsigned long long kTickMicroseconds = 1000000ULL;
// The deadline of the tick after the one due at `previous`, at monotonic time `now`.
unsigned long long nextTickDeadline(unsigned long long previous, unsigned long long now);

// Ticks until the stop flag is seen or discovery fails.  The sleep between
// ticks ends early when `wake` is interrupted (the stop then takes effect).
ExecutiveEnd runExecutiveTicks(ExecutiveTickSteps& steps, ExecutiveTicks& ticks, const Logger& logger,
                               VRK::sys::SleepInterrupt& wake);
ExecutiveEnd runExecutiveTicks(ExecutiveTickSteps& steps, ExecutiveTicks& ticks, const Logger& logger);

}  // namespace VRK

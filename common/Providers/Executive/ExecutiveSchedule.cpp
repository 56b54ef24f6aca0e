#include "ExecutiveSchedule.h"

#include "SystemInfo.h"

namespace VRK {

bool scheduleWorker(ExecutiveWorker& worker) {
    // Signed comparison: an interval of 0 or 1 makes every tick due.
    if (static_cast<int64_t>(worker.tickCounter) + 1 < worker.pollInterval) {
        ++worker.tickCounter;
        return false;
    }
    worker.tickCounter = 0;
    return true;
}

void ExecutiveTicks::advance() {
    uint64_t t = _tickCount.load();
    if (t < kTickLimit) _tickCount.store(t + 1);
    _sinceHostCheck.store(_sinceHostCheck.load() + 1);
}

bool ExecutiveTicks::hostCheckDue() const {
    uint64_t t = tickCount(), since = ticksSinceHostCheck();
    return (t <= 1200 && since > 30) || (t > 1200 && since > 300);
}

unsigned long long nextTickDeadline(unsigned long long previous, unsigned long long now) {
    unsigned long long next = previous + kTickMicroseconds;
    return next + kTickMicroseconds <= now ? now : next;
}

ExecutiveEnd runExecutiveTicks(ExecutiveTickSteps& steps, ExecutiveTicks& ticks, const Logger& logger) {
    VRK::sys::SleepInterrupt never;
    return runExecutiveTicks(steps, ticks, logger, never);
}

ExecutiveEnd runExecutiveTicks(ExecutiveTickSteps& steps, ExecutiveTicks& ticks, const Logger& logger,
                               VRK::sys::SleepInterrupt& wake) {
    bool subscribed = false;
    unsigned long long deadline = VRK::sys::clock().monotonicMicroseconds() + kTickMicroseconds;
    for (;;) {
        // Woken early only to stop: the tick is not counted then.
        if (VRK::sys::clock().sleepUntil(deadline, wake)) ticks.advance();
        if (steps.stopRequested()) {
            logger.info("executive shutdown detected, exiting thread");
            return ExecutiveEnd::Stopped;
        }
        if (wake.interrupted()) {
            // Interrupted without a stop: wait out the same deadline.
            wake.clear();
            continue;
        }
        if (!steps.hasWorkers() && !steps.findWorkers()) {
            logger.error("_findWorkers::failed with an error");
            return ExecutiveEnd::DiscoveryFailed;
        }
        if (!subscribed && ticks.subscriptionDue()) {
            steps.autoSubscribe();
            subscribed = true;
        }
        if (ticks.hostCheckDue()) {
            ticks.hostChecked();
            steps.checkHostName();
        }
        steps.runWorkers();
        deadline = nextTickDeadline(deadline, VRK::sys::clock().monotonicMicroseconds());
    }
}

}  // namespace VRK

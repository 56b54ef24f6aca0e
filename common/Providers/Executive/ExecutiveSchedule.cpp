#include "ExecutiveSchedule.h"

#include <chrono>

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

ExecutiveEnd runExecutiveTicks(ExecutiveTickSteps& steps, ExecutiveTicks& ticks, const Logger& logger) {
    bool subscribed = false;
    for (;;) {
        VRK::sys::sleepFor(std::chrono::milliseconds(1000));
        ticks.advance();
        if (steps.stopRequested()) {
            logger.info("executive shutdown detected, exiting thread");
            return ExecutiveEnd::Stopped;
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
    }
}

}  // namespace VRK

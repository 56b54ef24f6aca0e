// One plug-in that the executive drives: what its auto-start instance said
// when it was found, and how its "PerformWork" calls went.
#pragma once

#include <cstdint>
#include <string>

namespace VRK {

struct ExecutiveWorker {
    std::string providerName;  // "ProviderName"
    std::string className;     // the auto-start instance's class
    std::string nameSpace;     // "WorkerMethodNameSpace"
    int32_t pollInterval = 0;  // "WorkerPollInterval", in ticks
    int32_t tickCounter = 0;   // starts at "WorkerPollIntervalStagger"
    uint32_t passCount = 0;
    uint32_t failCount = 0;
    uint32_t exceptionCount = 0;
    uint64_t maxTime = 0;  // longest call, microseconds
    int64_t lastTime = 0;  // latest call that returned, microseconds
};

}  // namespace VRK

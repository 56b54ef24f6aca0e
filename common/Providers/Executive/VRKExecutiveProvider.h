// The suite's clock.  Its thread finds every plug-in's auto-start instance
// and calls "PerformWork" on it at the plug-in's poll interval and stagger,
// creates the suite's indication filter, handler and subscription once, and
// asks the object manager to restart the providers when the host name
// changes.  The provider publishes one instance, the executive status.
//
// The thread starts on the first request for one of the two trigger classes
// or on enableIndications, and stops on cleanup.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "ExecutiveSchedule.h"
#include "ExecutiveWorker.h"
#include "Logger.h"

namespace VRK {

// What the status instance publishes, read at one moment.
struct ExecutiveStatusSnapshot {
    bool isRunning = false;
    std::string startupStatus;
    uint64_t startupTimeMs = 0;
    uint64_t elapsedTimeRunning = 0;
    std::string restartStatus;
    std::vector<ExecutiveWorker> workers;
};

// The instance face (the status, and the two trigger classes) and the
// indication face, whose enableIndications starts the executive; it sends
// no indications of its own.
using ExecutiveProviderBase = InstanceFace<IndicationFace<CollectionProviderCore>>;

class VRKExecutiveProvider : public ExecutiveProviderBase, private ExecutiveTickSteps {
public:
    VRKExecutiveProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKExecutiveProvider() override;

    // Stops the executive.
    void cleanup(const CmpiCpp::CmpiContext& context, bool terminating) override;
    // Starts the executive when it is not running.
    void enableIndications(const CmpiCpp::CmpiContext& context) override;

    // Starts the thread from the context of the request that triggered it.
    void start(const CmpiCpp::CmpiContext& context);
    void stop();
    bool isRunning() const;

    std::string getStartupStatus() const;
    std::string getRestartStatus() const;
    uint64_t getStartupTime() const;         // milliseconds
    uint64_t getElapsedTimeRunning() const;  // ticks
    std::vector<ExecutiveWorker> getWorkers() const;
    ExecutiveStatusSnapshot getStatus() const;

private:
    static void* _executiveThread(void* self);
    void _runThread();
    bool _findWorkers(const CmpiCpp::CmpiContext& context);
    void _autoSubscribe(const CmpiCpp::CmpiContext& context);
    void _performWork(std::size_t index);
    void _checkHostName();
    // A request for one of the two trigger classes starts the executive.
    void prepare(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path) override;
    void _setStartupStatus(const std::string& text);
    void _setRestartStatus(const std::string& text);
    bool _onExecutiveThread() const;

    // Tick steps.
    bool stopRequested() override;
    bool hasWorkers() override;
    bool findWorkers() override;
    void autoSubscribe() override;
    void checkHostName() override;
    void runWorkers() override;

    // Start and stop are serialised; the thread context is present while
    // the executive counts as running.
    mutable std::mutex _runMutex;
    std::unique_ptr<CmpiCpp::CmpiContext> _threadContext;
    pthread_t _thread{};
    bool _joined = true;
    std::atomic<bool> _stop{false};
    // Ends the thread's sleep between ticks when it is stopped.
    VRK::sys::SleepInterrupt _wake;

    // Written by the executive thread, read by status requests.
    mutable std::mutex _statusMutex;
    std::vector<ExecutiveWorker> _workers;
    uint64_t _startupTime = 0;  // microseconds
    std::string _startupStatus;
    std::string _hostName;
    bool _restartNeeded = false;
    std::string _restartStatus;
    ExecutiveTicks _ticks;

    // The thread's own method path and argument lists, made at thread start.
    std::unique_ptr<CmpiCpp::CmpiObjectPath> _methodPath;
    std::unique_ptr<CmpiCpp::CmpiArgs> _inArgs;
    std::unique_ptr<CmpiCpp::CmpiArgs> _outArgs;
};

}  // namespace VRK

/*
 * Turns object manager requests into the life of one executive thread, and hands that thread's
 * state to status requests. A trigger class request or an indication enable leads to start(),
 * which prepares a thread context and launches the thread; stop() raises the stop flag, ends the
 * sleep and joins. _runMutex guards this life cycle, _statusMutex the published texts, startup
 * time and workers. start() sets the startup status while it holds _runMutex, so code that needs
 * both locks must take _runMutex first.
 */
#include "VRKExecutiveProvider.h"

#include <exception>

#include "AttachedThreads.h"
#include "ExecutiveBroker.h"
#include "SystemInfo.h"
#include "VRKUtil.h"
#include "VRK_ExecutiveStatus.h"

namespace VRK {

namespace {
const std::string executiveNameSpace("root/qzx");
const std::string triggerInteropClass("VRK_AutoStartAurentInterop");
const std::string triggerRootInteropClass("VRK_AutoStartAurentRootInterop");
}  // namespace

VRKExecutiveProvider::VRKExecutiveProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : ExecutiveProviderBase(broker, logger) {
    _logger.info("cxtor()");
    _startupStatus = "Not Running";
    _hostName = VRKUtil::getHostName();
    _restartStatus = "None Requested";
    // The status object receives a reference to this provider before construction has ended; its
    // constructor stores the reference and does not call back.
    _collection.createInstance(new VRK_ExecutiveStatus(_logger, executiveNameSpace, *this));
}

VRKExecutiveProvider::~VRKExecutiveProvider() {
    // A provider destroyed while its thread runs ends the thread first.
    if (isRunning()) stop();
    _logger.info("dxtor()");
}

// ---- requests -------------------------------------------------------------

void VRKExecutiveProvider::prepare(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path) {
    // While the executive runs, a request ends here without its class name being read. start()
    // checks again under the lock, since the state can change in between.
    if (isRunning()) return;
    CmpiCpp::CmpiName cls = path.getClassName();
    if (cls == CmpiCpp::CmpiName(triggerInteropClass) || cls == CmpiCpp::CmpiName(triggerRootInteropClass))
        start(context);
}

void VRKExecutiveProvider::cleanup(const CmpiCpp::CmpiContext&, bool) { stop(); }

void VRKExecutiveProvider::enableIndications(const CmpiCpp::CmpiContext& context) {
    if (!isRunning()) start(context);
}

// ---- start and stop -------------------------------------------------------

bool VRKExecutiveProvider::isRunning() const {
    std::lock_guard<std::mutex> lock(_runMutex);
    return _threadContext != nullptr;
}

bool VRKExecutiveProvider::_onExecutiveThread() const {
    // Once the thread is joined, the system may give its id to another thread, so _joined is
    // tested first. Called with _runMutex held.
    return !_joined && pthread_equal(_thread, pthread_self());
}

void VRKExecutiveProvider::start(const CmpiCpp::CmpiContext& context) {
    _logger.info("starting VRKExecutive ...");
    // Two triggers at once: the second finds the executive running.
    std::lock_guard<std::mutex> lock(_runMutex);
    if (_threadContext) {
        _logger.error("attempting to restart an already running executive!");
        return;
    }
    const CMPIBroker* broker = VRKUtil::getBroker();
    CMPIContext* prepared = threads::prepareThreadContext(broker, context.toCMPI());
    if (!prepared) {
        _logger.error("CMPI prepare attach thread gave no context, executive not started");
        return;
    }
    // From here isRunning() gives true, so a failed thread creation below must reset the context,
    // or later triggers would be refused.
    _threadContext.reset(new CmpiCpp::CmpiContext(prepared));
    threads::markExecutiveContext(prepared);
    // Started as the trigger returns: a status asked at once finds it
    // running and "OK", not "Not Running" until the thread has begun.  The
    // thread puts what goes wrong as it begins in place of it.
    const std::string before = getStartupStatus();
    _setStartupStatus("OK");
    int rc = VRK::sys::startClockThread(&_thread, &VRKExecutiveProvider::_executiveThread, this);
    if (rc != 0) {
        _logger.error("pthread create error return code: %d", rc);
        _setStartupStatus(before);
        _threadContext.reset();
        return;
    }
    // Set while _runMutex is still held: a stop() issued by the new thread waits for the lock and
    // then sees a thread that is not yet joined.
    _joined = false;
    _logger.info("executive started");
}

void VRKExecutiveProvider::stop() {
    _logger.info("stopping executive ...");
    std::unique_lock<std::mutex> lock(_runMutex);
    if (!_threadContext) {
        _logger.info("executive not running, does not need to be stopped");
        return;
    }
    _logger.info("waiting for executive thread to stop...");
    _stop.store(true);
    _wake.interrupt();
    if (_onExecutiveThread()) {
        // Asked from inside one of the thread's own calls (a restart carried
        // out on this thread): the thread ends at its next tick and is
        // joined by a later stop.
        return;
    }
    if (!_joined) {
        pthread_t thread = _thread;
        // The lock is given up for the join, because the ending thread may need it, for example
        // through isRunning(). The context stays set meanwhile, so a start() in that time is
        // refused.
        lock.unlock();
        pthread_join(thread, nullptr);
        lock.lock();
        _joined = true;
    }
    _logger.info("excutive thread has stopped");
    _threadContext.reset();
}

// ---- status ---------------------------------------------------------------

void VRKExecutiveProvider::_setStartupStatus(const std::string& text) {
    std::lock_guard<std::mutex> lock(_statusMutex);
    _startupStatus = text;
}

void VRKExecutiveProvider::_setRestartStatus(const std::string& text) {
    std::lock_guard<std::mutex> lock(_statusMutex);
    _restartStatus = text;
}

std::string VRKExecutiveProvider::getStartupStatus() const {
    std::lock_guard<std::mutex> lock(_statusMutex);
    return _startupStatus;
}

std::string VRKExecutiveProvider::getRestartStatus() const {
    std::lock_guard<std::mutex> lock(_statusMutex);
    return _restartStatus;
}

uint64_t VRKExecutiveProvider::getStartupTime() const {
    std::lock_guard<std::mutex> lock(_statusMutex);
    // Whole milliseconds, rounded down: 1999 microseconds give 1.
    return _startupTime / 1000ULL;
}

uint64_t VRKExecutiveProvider::getElapsedTimeRunning() const { return _ticks.tickCount(); }

std::vector<ExecutiveWorker> VRKExecutiveProvider::getWorkers() const {
    std::lock_guard<std::mutex> lock(_statusMutex);
    return _workers;
}

ExecutiveStatusSnapshot VRKExecutiveProvider::getStatus() const {
    ExecutiveStatusSnapshot s;
    // Read before _statusMutex is taken: isRunning() locks _runMutex, and the opposite order to
    // the one in start() could deadlock.
    s.isRunning = isRunning();
    std::lock_guard<std::mutex> lock(_statusMutex);
    s.startupStatus = _startupStatus;
    s.startupTimeMs = _startupTime / 1000ULL;
    s.elapsedTimeRunning = _ticks.tickCount();
    s.restartStatus = _restartStatus;
    s.workers = _workers;
    return s;
}

}  // namespace VRK

// The executive thread: attach, then tick once a second until stopped.
#include <exception>

#include "AttachedThreads.h"
#include "ExecutiveBroker.h"
#include "LocalPath.h"
#include "SystemInfo.h"
#include "VRKExecutiveProvider.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string autoStartClass("VRK_AutoStart");
const std::string autoStartNameSpace("root/qzx");
const std::string workerMethod("PerformWork");

uint64_t microsecondsNow() { return VRK::sys::clock().nowMicroseconds(); }
}  // namespace

void* VRKExecutiveProvider::_executiveThread(void* self) {
    static_cast<VRKExecutiveProvider*>(self)->_runThread();
    return nullptr;
}

void VRKExecutiveProvider::_runThread() {
    _logger.info("executive thread started");
    const CMPIBroker* broker = VRKUtil::getBroker();
    if (threads::attachThread(broker, _threadContext->toCMPI()) != 0) {
        // Status first, so whoever sees the log line also sees the status.
        _setStartupStatus("CMPI attach thread failure at initialization, exiting pthread");
        _logger.error("CMPI attach thread failure, exiting thread");
        return;
    }
    CmpiCpp::CmpiBroker cmpiBroker(broker);
    _methodPath.reset(new CmpiCpp::CmpiObjectPath(CmpiCpp::makeCmpiObjectPath(cmpiBroker, "", "")));
    _inArgs.reset(new CmpiCpp::CmpiArgs(CmpiCpp::makeCmpiArgs(cmpiBroker)));
    _outArgs.reset(new CmpiCpp::CmpiArgs(CmpiCpp::makeCmpiArgs(cmpiBroker)));
    runExecutiveTicks(*this, _ticks, _logger, _wake);
}

bool VRKExecutiveProvider::stopRequested() { return _stop.load(); }

bool VRKExecutiveProvider::hasWorkers() {
    std::lock_guard<std::mutex> lock(_statusMutex);
    return !_workers.empty();
}

bool VRKExecutiveProvider::findWorkers() { return _findWorkers(*_threadContext); }

void VRKExecutiveProvider::autoSubscribe() { _autoSubscribe(*_threadContext); }

void VRKExecutiveProvider::checkHostName() { _checkHostName(); }

bool VRKExecutiveProvider::_findWorkers(const CmpiCpp::CmpiContext& context) {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiMBService service(broker, _logger);
    try {
        CmpiCpp::CmpiObjectPath path = newLocalPath(autoStartNameSpace, autoStartClass);
        uint64_t before = microsecondsNow();
        CmpiCpp::CmpiEnumeration found = service.enumInstances(context, path, nullptr);
        uint64_t after = microsecondsNow();
        {
            std::lock_guard<std::mutex> lock(_statusMutex);
            _startupTime = after - before;
        }
        _logger.info("executive up call for provider autostart success");

        while (found.hasNext()) {
            CmpiCpp::CmpiInstance instance = found.getNext();
            try {
                _logger.info("before get ProviderStartedHostname property");
                std::string startedHost = instance.getProperty("ProviderStartedHostname");
                _logger.info("after get ProviderStartedHostname property");
                std::lock_guard<std::mutex> lock(_statusMutex);
                if (startedHost != _hostName) {
                    _logger.info("Provider reports different hostname = %s, exec hostname = %s",
                                 startedHost.c_str(), _hostName.c_str());
                    _restartNeeded = true;
                }
            } catch (...) {
                _logger.info("no hostname property, ignore it");
            }
            ExecutiveWorker worker;
            worker.providerName = static_cast<std::string>(instance.getProperty("ProviderName"));
            worker.className = instance.getClassName().str();
            worker.pollInterval = static_cast<unsigned short>(instance.getProperty("WorkerPollInterval"));
            worker.nameSpace = static_cast<std::string>(instance.getProperty("WorkerMethodNameSpace"));
            worker.tickCounter =
                static_cast<unsigned short>(instance.getProperty("WorkerPollIntervalStagger"));
            std::lock_guard<std::mutex> lock(_statusMutex);
            _workers.push_back(worker);
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("exception: %s", status.str().c_str());
        _setStartupStatus("_findWorkers::CmpiStatus exception has occured :" + status.str());
        return false;
    } catch (...) {
        _logger.error("executive up call for provider autostart failed");
        _setStartupStatus("_findWorkers::general exception has occured");
        return false;
    }
    _logger.info("done finding auto started providers");
    std::lock_guard<std::mutex> lock(_statusMutex);
    for (std::size_t i = 0; i < _workers.size(); ++i) {
        const ExecutiveWorker& w = _workers[i];
        _logger.info("[%d] %s,%s,%s,%d,%d", static_cast<int>(i), w.providerName.c_str(), w.nameSpace.c_str(),
                     w.className.c_str(), w.pollInterval, w.tickCounter);
    }
    return true;
}

void VRKExecutiveProvider::runWorkers() {
    std::size_t count;
    {
        std::lock_guard<std::mutex> lock(_statusMutex);
        count = _workers.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        bool due;
        {
            std::lock_guard<std::mutex> lock(_statusMutex);
            due = scheduleWorker(_workers[i]);
        }
        if (due) _performWork(i);
    }
}

void VRKExecutiveProvider::_performWork(std::size_t index) {
    ExecutiveWorker w;
    {
        std::lock_guard<std::mutex> lock(_statusMutex);
        w = _workers[index];
    }
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiMBService service(broker, _logger);
    const char* name = w.providerName.c_str();
    const char* ns = w.nameSpace.c_str();
    const char* cls = w.className.c_str();
    enum { Pass, Fail, Threw } outcome = Threw;
    try {
        _methodPath->setNameSpace(w.nameSpace);
        _methodPath->setClassName(w.className);
        _methodPath->addKey("ProviderName", w.providerName);
        _methodPath->setHost(VRKUtil::getHostName());
        _logger.info("starting %s:%s:%s:%s", name, ns, cls, workerMethod.c_str());
        uint64_t before = microsecondsNow();
        CmpiCpp::CmpiData value =
            service.invokeMethod(*_threadContext, *_methodPath, workerMethod, *_inArgs, *_outArgs);
        uint64_t elapsed = microsecondsNow() - before;
        {
            std::lock_guard<std::mutex> lock(_statusMutex);
            ExecutiveWorker& live = _workers[index];
            live.lastTime = static_cast<int64_t>(elapsed);
            if (elapsed > live.maxTime) live.maxTime = elapsed;
        }
        unsigned int rc = value;
        if (rc == 0) {
            _logger.info("success %s:%s:%s:%s status:%d", name, ns, cls, workerMethod.c_str(), rc);
            outcome = Pass;
        } else {
            _logger.info("fail %s:%s:%s:%s status:%d", name, ns, cls, workerMethod.c_str(), rc);
            outcome = Fail;
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("exception: %s", status.str().c_str());
    } catch (...) {
        _logger.error("unknown exception getting instances from enumerated list");
    }
    std::lock_guard<std::mutex> lock(_statusMutex);
    ExecutiveWorker& live = _workers[index];
    if (outcome == Pass)
        ++live.passCount;
    else if (outcome == Fail)
        ++live.failCount;
    else
        ++live.exceptionCount;
}

void VRKExecutiveProvider::_checkHostName() {
    std::string current = VRKUtil::getHostName();
    std::string stored;
    bool restartNeeded;
    {
        std::lock_guard<std::mutex> lock(_statusMutex);
        stored = _hostName;
        restartNeeded = _restartNeeded;
    }
    _logger.info("CMPI checking for new hostname");
    _logger.info("old hostname = %s, new hostname = %s, restartNeeded = %d", stored.c_str(), current.c_str(),
                 restartNeeded ? 1 : 0);
    if (current == stored && !restartNeeded) return;
    {
        std::lock_guard<std::mutex> lock(_statusMutex);
        _hostName = current;
        _restartNeeded = false;
    }
    _logger.info("CMPI calling routine to restart providers");
    const CMPIBroker* broker = VRKUtil::getBroker();
    if (!executive::restartEntryDeclared(broker)) {
        _logger.error("CMPI provider restart is not offered by this object manager");
        _setRestartStatus("restart request not supported");
        return;
    }
    try {
        CMPIStatus rc = executive::requestProviderRestart(broker, _threadContext->toCMPI());
        if (rc.rc != CMPI_RC_OK) {
            _logger.error("CMPI request to restart providers failed");
            _setRestartStatus("restart request failed");
        } else {
            _logger.error("CMPI request to restart providers worked");
            _setRestartStatus("restart request worked");
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("CMPI exception: %s when restart providers", status.str().c_str());
        _setRestartStatus("restart request exception has occured :" + status.str());
    } catch (...) {
        _logger.error("CMPI unexpected exception when restart providers");
        _setRestartStatus("restart request unexpected exception has occured");
    }
}

}  // namespace VRK

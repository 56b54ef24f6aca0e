/*
 * Builds the executive's status instance from a snapshot taken at each request. getInstance()
 * copies the provider's state once, then writes the single values and one array per published
 * worker field. The arrays come from the same copied worker list, so an index means the same
 * plug-in in each of them. The object keeps no status values of its own.
 */
#include "VRK_ExecutiveStatus.h"

#include <functional>

#include "LocalPath.h"
#include "VRKExecutiveProvider.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_ExecutiveStatus");

// One array element per worker, in worker-list order.
template <typename T>
CmpiCpp::CmpiArray workerArray(const CmpiCpp::CmpiBroker& broker, const std::vector<ExecutiveWorker>& workers,
                               CMPIType type, const std::function<T(const ExecutiveWorker&)>& value) {
    // The array gets its full length up front; with no workers it is an empty array, not a missing
    // property. T must suit the CMPI type given, such as unsigned int with CMPI_uint32. Callers
    // name T because it cannot be deduced from a lambda.
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(broker, static_cast<unsigned int>(workers.size()), type);
    for (std::size_t i = 0; i < workers.size(); ++i)
        array.setElementAt(static_cast<unsigned int>(i), value(workers[i]));
    return array;
}
}  // namespace

// The provider is kept by reference and must outlive this object. It is still being constructed
// when it makes this object, so nothing here may call it.
VRK_ExecutiveStatus::VRK_ExecutiveStatus(Logger& logger, const std::string& nameSpace,
                                         VRKExecutiveProvider& provider)
    : _nameSpace(nameSpace), _logger(logger), _provider(provider) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ExecutiveStatus::~VRK_ExecutiveStatus() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_ExecutiveStatus::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    // The class name doubles as the key value. getInstance() writes the same text as the
    // InstanceID property, so path and instance agree.
    path.addKey("InstanceID", className);
    return path;
}

CmpiCpp::CmpiInstance VRK_ExecutiveStatus::getInstance() {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // One consistent reading, also while discovery appends workers.
    ExecutiveStatusSnapshot s = _provider.getStatus();
    using W = const ExecutiveWorker&;
    using Text = std::string;
    instance.addProperty("InstanceID", className);
    instance.addProperty("IsRunning", s.isRunning);
    instance.addProperty("StartupStatus", s.startupStatus);
    instance.addProperty("StartupTime", static_cast<unsigned long long>(s.startupTimeMs));
    instance.addProperty("ElapsedTimeRunning", static_cast<unsigned long long>(s.elapsedTimeRunning));
    instance.addProperty("RestartStatus", s.restartStatus);
    instance.addProperty("WorkerProviderName", workerArray<Text>(broker, s.workers, CMPI_string,
                                                                 [](W w) { return w.providerName; }));
    instance.addProperty("WorkerClassName",
                         workerArray<Text>(broker, s.workers, CMPI_string, [](W w) { return w.className; }));
    instance.addProperty("WorkerNameSpace",
                         workerArray<Text>(broker, s.workers, CMPI_string, [](W w) { return w.nameSpace; }));
    instance.addProperty("WorkerPollInterval",
                         workerArray<unsigned int>(broker, s.workers, CMPI_uint32, [](W w) {
                             return static_cast<unsigned int>(w.pollInterval);
                         }));
    instance.addProperty("WorkerLastCall", workerArray<unsigned int>(broker, s.workers, CMPI_uint32, [](W w) {
                             // Once a worker has been called, this counts the ticks since its
                             // latest call; it is not the number of the tick of that call. With
                             // interval 30 and stagger 16 the calls come at ticks 14, 44 and so on
                             // up to 284, so after tick 300 the value is 16.
                             return static_cast<unsigned int>(w.tickCounter);
                         }));
    instance.addProperty("WorkerPassStatusCount", workerArray<unsigned int>(broker, s.workers, CMPI_uint32,
                                                                            [](W w) { return w.passCount; }));
    instance.addProperty("WorkerFailStatusCount", workerArray<unsigned int>(broker, s.workers, CMPI_uint32,
                                                                            [](W w) { return w.failCount; }));
    instance.addProperty(
        "WorkerExceptionCount",
        workerArray<unsigned int>(broker, s.workers, CMPI_uint32, [](W w) { return w.exceptionCount; }));
    instance.addProperty("WorkerLastTime",
                         workerArray<unsigned long long>(broker, s.workers, CMPI_uint64, [](W w) {
                             // Call times are published in microseconds, as stored, while
                             // StartupTime above is in milliseconds.
                             return static_cast<unsigned long long>(w.lastTime);
                         }));
    instance.addProperty("WorkerMaxTime",
                         workerArray<unsigned long long>(broker, s.workers, CMPI_uint64, [](W w) {
                             return static_cast<unsigned long long>(w.maxTime);
                         }));
    return instance;
}

CmpiCpp::CmpiName VRK_ExecutiveStatus::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK

#include "BaseRecordLogProvider.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "ComputerSystemMRA.h"
#include "LocalPath.h"
#include "SystemInfo.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string clearLog("ClearLog");
const std::string repairEntry("Repair");
const std::string repairAll("RepairAll");
}  // namespace

// Holds the provider mutex for one operation, released on the way out.
class BaseRecordLogProvider::Lock {
public:
    explicit Lock(pthread_mutex_t& m) : _m(m) { pthread_mutex_lock(&_m); }
    ~Lock() { pthread_mutex_unlock(&_m); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pthread_mutex_t& _m;
};

BaseRecordLogProvider::BaseRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProviderWithoutIndications(broker, logger) {
    _logger.info("BaseRecordLogProvider cxtor()");
    pthread_mutex_init(&_mutex, nullptr);

    std::unique_ptr<ComputerSystemMRA> system(computerSystemMRAFactory(_logger));
    ComputerSystemMRADataObject data(_logger);
    int rc = system ? system->getFirstData(false, data) : -1;
    _hostName = VRKUtil::getHostName();
    if (rc == 0) {
        data.getSystemProductName(_systemModel);
        data.getSystemSerialNumber(_serialNumber);
        data.getSystemProductID(_productId);
        operatingSystemEnum os;
        if (data.getOSType(os) == 0) {
            if (os == 1)
                _osType = 39;
            else if (os == 2)
                _osType = 36;
        }
    }
}

BaseRecordLogProvider::~BaseRecordLogProvider() {
    _logger.info("BaseRecordLogProvider dxtor()");
    _reader.reset();
    pthread_mutex_destroy(&_mutex);
}

// ---- building the collection ----------------------------------------------

void BaseRecordLogProvider::makeAllEntry(long& timeOfLastChange, unsigned long long& recordCount,
                                         int& highestSeverity) {
    _logger.info("makeAllEntry()");
    if (!_reader) _reader.reset(RKLMRAFactory(_logger));
    if (!_reader) return;
    RKLMRADataObject* entry = nullptr;
    for (int rc = _reader->getFirstData(entry); rc == 0; rc = _reader->getNextData(entry)) {
        std::unique_ptr<RKLMRADataObject> owned(entry);
        int created = 0, severity = 0;
        bool hasCreated = owned->getCreationTime(created) == 0;
        bool hasSeverity = owned->getSeverity(severity) == 0;
        _collection.createInstance(makeLogEntry(_logger, owned.release(), _systemModel, _hostName,
                                                _serialNumber, _productId, _osType));
        ++recordCount;
        if (hasCreated && created > timeOfLastChange) timeOfLastChange = created;
        if (hasSeverity && severity > highestSeverity) highestSeverity = severity;
        entry = nullptr;
    }
}

void BaseRecordLogProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    long timeOfLastChange = 0;
    unsigned long long recordCount = 0;
    int highestSeverity = 0;
    makeAllEntry(timeOfLastChange, recordCount, highestSeverity);
    CmpiManagedInstance* log = makeRecordLog(_logger, timeOfLastChange, recordCount, highestSeverity);
    _collection.createInstance(log);
    CmpiCpp::CmpiObjectPath logPath = log->getPath();
    _collection.createInstance(makeUseOfLog(_logger, logPath));
    // The links appended here are walked too, and are no log entries.
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection))
        if (isLogEntry(instance))
            _collection.createInstance(makeLogManagesRecord(_logger, logPath, instance->getPath()));
}

void BaseRecordLogProvider::_backgroundWorker() {
    _logger.info("::_backgroundWorker");
    std::time_t now = VRK::sys::now();
    if (now < _nextReread) return;
    _nextReread = now + kRereadPeriod;
    _collection.clear();
    _cmpiManagedInstanceFactory();
}

void BaseRecordLogProvider::fillCollection(const CmpiCpp::CmpiContext&) { _cmpiManagedInstanceFactory(); }

// ---- requests -------------------------------------------------------------

void BaseRecordLogProvider::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                                  const char* operation, const RequestBody& body) {
    _logger.info("::%s", operation);
    Lock lock(_mutex);
    CollectionProviderWithoutIndications::serve(context, path, operation, body);
}

// ---- methods --------------------------------------------------------------

int BaseRecordLogProvider::entryNumber(const std::string& instanceId) {
    int number = -1;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = instanceId.find(':', start);
        std::string piece =
            instanceId.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Blanks, a sign, then digits; what follows the digits is ignored.
        // A piece beyond the int range is no number.
        const char* text = piece.c_str();
        char* stop = nullptr;
        errno = 0;
        long value = std::strtol(text, &stop, 10);
        if (stop != text && errno != ERANGE && value >= INT_MIN && value <= INT_MAX)
            number = static_cast<int>(value);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return number;
}

CmpiCpp::CmpiObjectPath BaseRecordLogProvider::_logPath() {
    std::unique_ptr<CmpiManagedInstance> log(makeRecordLog(_logger, 0, 0, 0));
    return log->getPath();
}

unsigned int BaseRecordLogProvider::_logMethod(bool clear) {
    _logger.info(" invokeMethod for VRK_RKLRecordLog - Perform LOG ops");
    RKLMRALog maintenance(_logger);
    unsigned int result = 0;
    if (clear) {
        if (maintenance.performClearLog() != 0) {
            _logger.error(" Unable to clear the RKL log ");
            result = 1;
        }
    } else {
        // The whole-log repair works on a reader; make one when no walk has.
        if (!_reader) _reader.reset(RKLMRAFactory(_logger));
        if (!_reader || maintenance.performRepairLog(_reader.get()) != 0) {
            _logger.error(" Unable to repair the RKL log ");
            result = 1;
        }
    }
    _backgroundWorker();
    return result;
}

unsigned int BaseRecordLogProvider::_entryMethod(const CmpiCpp::CmpiContext& context,
                                                 const std::string& method, bool repair,
                                                 const CmpiCpp::CmpiObjectPath& path,
                                                 const std::string& instanceId) {
    _logger.info(" invokeMethod for VRK_RKLRecordLogEntry  - Perform Entry ops");
    fillIfEmpty(context);
    bool found = false;
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection))
        if ((found = isLogEntry(instance) && instance->getPath() == path)) break;
    if (!found || !repair) {
        _logger.info(" Error: Method [%s] not found for VRKRKLRecordLog ", method.c_str());
        return 1;
    }
    RKLMRALog maintenance(_logger);
    unsigned int result = 0;
    int number = entryNumber(instanceId);
    if (maintenance.performRepairEntry(number) != 0) {
        _logger.error(" Unable to repair RKL entry %d ", number);
        result = 1;
    }
    _backgroundWorker();
    return result;
}

unsigned int BaseRecordLogProvider::performWork(const CmpiCpp::CmpiContext&) {
    _backgroundWorker();
    return 0;
}

void BaseRecordLogProvider::invokeMethod(const CmpiCpp::CmpiContext& context,
                                         const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                         const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult& result) {
    _logger.info(" invokeMethod for VRK_RKLRecordLog [%s]", method.c_str());
    Lock lock(_mutex);
    const std::string name = method.str();
    if (method == CmpiCpp::CmpiName(WorkerMethodName)) {
        result.deliver(performWork(context));
        return;
    }
    const bool isClear = method == CmpiCpp::CmpiName(clearLog),
               isRepair = method == CmpiCpp::CmpiName(repairEntry);
    if (!isClear && !isRepair && method != CmpiCpp::CmpiName(repairAll)) {
        _logger.info(" Error: Method [%s] not found for VRKRKLRecordLog ", method.c_str());
        result.deliver(1u);
        return;
    }
    const CmpiCpp::CmpiObjectPath target = localPathOf(path);
    std::string instanceId;
    VRKUtil::getInstanceID(target, instanceId);
    // "Repair" addresses an entry; on the log's own path it is refused.
    if (target == _logPath() && !isRepair) {
        result.deliver(_logMethod(isClear));
        return;
    }
    result.deliver(_entryMethod(context, name, isRepair, target, instanceId));
}

}  // namespace VRK

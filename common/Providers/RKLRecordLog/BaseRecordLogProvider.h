// A provider that publishes one record log: the log object, one managed
// instance per entry, the log-to-entry links and the log's link to the
// computer system.  The entries are read through the management-log data
// library; the collection is built on the first request and rebuilt by the
// worker at most every 120 seconds.  A derived provider makes the CIM
// objects through the five creation operations.
#pragma once

#include <pthread.h>

#include <ctime>
#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "Logger.h"
#include "RKLMRA.h"

namespace VRK {

class BaseRecordLogProvider : public CollectionProviderWithoutIndications {
public:
    BaseRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~BaseRecordLogProvider() override;

    // "PerformWork", "ClearLog", "RepairAll" and "Repair", under the
    // provider mutex.
    void invokeMethod(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                      CmpiCpp::CmpiMethodResult& result) override;

    // The entry number a "Repair" request names: the last ":"-separated
    // piece of its InstanceID that reads as a decimal int; -1 when none does.
    static int entryNumber(const std::string& instanceId);

protected:
    // Every instance and association request is logged ("::" and its
    // name) and runs under the provider mutex.
    void serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
               const char* operation, const RequestBody& body) override;
    void fillCollection(const CmpiCpp::CmpiContext& context) override;
    unsigned int performWork(const CmpiCpp::CmpiContext& context) override;

    virtual CmpiManagedInstance* makeRecordLog(Logger& logger, long timeOfLastChange,
                                               unsigned long long recordCount, int highestSeverity) = 0;
    virtual CmpiManagedInstance* makeUseOfLog(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath) = 0;
    virtual CmpiManagedInstance* makeLogEntry(Logger& logger, RKLMRADataObject* entry,
                                              const std::string& systemModel, const std::string& hostName,
                                              const std::string& serialNumber, const std::string& productId,
                                              int osType) = 0;
    virtual bool isLogEntry(CmpiManagedInstance* instance) = 0;
    virtual CmpiManagedInstance* makeLogManagesRecord(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath,
                                                      const CmpiCpp::CmpiObjectPath& entryPath) = 0;

private:
    class Lock;
    void makeAllEntry(long& timeOfLastChange, unsigned long long& recordCount, int& highestSeverity);
    void _cmpiManagedInstanceFactory();
    void _backgroundWorker();
    CmpiCpp::CmpiObjectPath _logPath();
    unsigned int _logMethod(bool clear);
    unsigned int _entryMethod(const CmpiCpp::CmpiContext& context, const std::string& method, bool repair,
                              const CmpiCpp::CmpiObjectPath& path, const std::string& instanceId);

    std::unique_ptr<RKLMRA> _reader;
    std::string _systemModel;
    std::string _hostName;
    std::string _serialNumber;
    std::string _productId;
    int _osType = 0;
    pthread_mutex_t _mutex;
    std::time_t _nextReread = 0;  // guarded by _mutex

    static constexpr std::time_t kRereadPeriod = 120;
};

}  // namespace VRK

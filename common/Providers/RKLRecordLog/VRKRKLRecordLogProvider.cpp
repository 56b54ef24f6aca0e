#include "VRKRKLRecordLogProvider.h"

#include "RKLNames.h"
#include "VRKUtil.h"
#include "VRK_RKLLogEntry.h"
#include "VRK_RKLLogManagesRecord.h"
#include "VRK_RKLRecordLog.h"
#include "VRK_RKLUseOfLog.h"

namespace VRK {

VRKRKLRecordLogProvider::VRKRKLRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : BaseRecordLogProvider(broker, logger) {
    VRKUtil::setBroker(broker);
}

CmpiManagedInstance* VRKRKLRecordLogProvider::makeRecordLog(Logger& logger, long timeOfLastChange,
                                                            unsigned long long recordCount,
                                                            int highestSeverity) {
    return new VRK_RKLRecordLog(logger, rkl::nameSpace, timeOfLastChange, recordCount, highestSeverity);
}

CmpiManagedInstance* VRKRKLRecordLogProvider::makeUseOfLog(Logger& logger,
                                                           const CmpiCpp::CmpiObjectPath& logPath) {
    return new VRK_RKLUseOfLog(logger, rkl::nameSpace, logPath);
}

CmpiManagedInstance* VRKRKLRecordLogProvider::makeLogEntry(Logger& logger, RKLMRADataObject* entry,
                                                           const std::string& systemModel,
                                                           const std::string& hostName,
                                                           const std::string& serialNumber,
                                                           const std::string& productId, int osType) {
    return new VRK_RKLLogEntry(logger, rkl::nameSpace, entry, systemModel, hostName, serialNumber, productId,
                               osType);
}

bool VRKRKLRecordLogProvider::isLogEntry(CmpiManagedInstance* instance) {
    return dynamic_cast<VRK_RKLLogEntry*>(instance) != nullptr;
}

CmpiManagedInstance* VRKRKLRecordLogProvider::makeLogManagesRecord(Logger& logger,
                                                                   const CmpiCpp::CmpiObjectPath& logPath,
                                                                   const CmpiCpp::CmpiObjectPath& entryPath) {
    return new VRK_RKLLogManagesRecord(logger, rkl::nameSpace, logPath, entryPath);
}

}  // namespace VRK

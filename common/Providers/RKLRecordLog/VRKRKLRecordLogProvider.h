// The server's management log in "root/qzx": one VRK_RKLRecordLog, one
// VRK_RKLLogEntry per entry, a VRK_RKLLogManagesRecord from the log to each
// entry and a VRK_RKLUseOfLog from the log to the computer system.
#pragma once

#include "BaseRecordLogProvider.h"

namespace VRK {

class VRKRKLRecordLogProvider : public BaseRecordLogProvider {
public:
    VRKRKLRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);

protected:
    CmpiManagedInstance* makeRecordLog(Logger& logger, long timeOfLastChange, unsigned long long recordCount,
                                       int highestSeverity) override;
    CmpiManagedInstance* makeUseOfLog(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath) override;
    CmpiManagedInstance* makeLogEntry(Logger& logger, RKLMRADataObject* entry, const std::string& systemModel,
                                      const std::string& hostName, const std::string& serialNumber,
                                      const std::string& productId, int osType) override;
    bool isLogEntry(CmpiManagedInstance* instance) override;
    CmpiManagedInstance* makeLogManagesRecord(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath,
                                              const CmpiCpp::CmpiObjectPath& entryPath) override;
};

}  // namespace VRK

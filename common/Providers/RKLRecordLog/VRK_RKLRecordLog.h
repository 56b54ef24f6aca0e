// The management log as one CIM record log.  Its status follows the most
// severe entry: above 4 an error, 4 degraded, below 4 OK.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_RKLRecordLog : public CmpiManagedInstance {
public:
    VRK_RKLRecordLog(Logger& logger, const std::string& nameSpace, long timeOfLastChange,
                     unsigned long long recordCount, int highestSeverity);
    ~VRK_RKLRecordLog() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    long _timeOfLastChange;
    unsigned long long _recordCount;
    int _highestSeverity;
};

}  // namespace VRK

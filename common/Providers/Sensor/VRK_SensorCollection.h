// The collection of all temperature sensors.  Its group status is OK from
// the start and, after each worker pass, the worst of OK and the statuses of
// every sensor; the worker posts it to the base server.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace VRK {

class VRK_SensorCollection : public CmpiManagedInstance {
public:
    VRK_SensorCollection(Logger& logger, const std::string& nameSpace);
    ~VRK_SensorCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Recomputes the group status from the sensors' statuses.
    void manageDynamic(const std::vector<operationalStatus>& statuses);

private:
    std::string _namespace;
    Logger _logger;
    std::atomic<operationalStatus> _groupStatus{OPSTATUS_OK};
};

}  // namespace VRK

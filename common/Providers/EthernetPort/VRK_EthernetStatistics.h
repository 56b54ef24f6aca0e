// The traffic and error counters of one Ethernet port, read from the driver
// at every getInstance.  A read the driver does not answer publishes no
// counters and no StatisticTime.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetPort.h"
#include "Logger.h"

namespace VRK {

class VRK_EthernetStatistics : public CmpiManagedInstance {
public:
    VRK_EthernetStatistics(Logger& logger, const std::string& nameSpace, const int& portNumber,
                           const int& controllerNumber, const EthernetPort& port);
    ~VRK_EthernetStatistics() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    int _instanceNumber;
    int _controllerNumber;
    EthernetPort _port;
};

}  // namespace VRK

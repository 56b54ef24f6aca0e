// The MAC-level endpoint of an Ethernet port, as the port was when the
// factory ran.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetPort.h"
#include "Logger.h"

namespace VRK {

class VRK_EthernetLANEndpoint : public CmpiManagedInstance {
public:
    VRK_EthernetLANEndpoint(Logger& logger, const std::string& nameSpace, const int& number,
                            const EthernetPort& port);
    ~VRK_EthernetLANEndpoint() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    int _instanceNumber;
    EthernetPort _port;
};

}  // namespace VRK

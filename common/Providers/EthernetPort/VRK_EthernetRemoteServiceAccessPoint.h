// The default gateway of an Ethernet port.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetPort.h"
#include "Logger.h"

namespace VRK {

// Holds one port and publishes its gateway on request. The name in its object path comes from the
// port's OS device name and not from the number given to the constructor, so that name is what
// tells two of these objects apart.
class VRK_EthernetRemoteServiceAccessPoint : public CmpiManagedInstance {
public:
    VRK_EthernetRemoteServiceAccessPoint(Logger& logger, const std::string& nameSpace, const int& number,
                                         const EthernetPort& port);
    ~VRK_EthernetRemoteServiceAccessPoint() override;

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

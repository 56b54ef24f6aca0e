// One IPv4 or IPv6 address of an Ethernet port (its entry in the port's
// list), with the port's current status.  An entry no longer in the
// refreshed list publishes no address.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetPort.h"
#include "Logger.h"

namespace VRK {

class VRK_IPProtocolEndpoint : public CmpiManagedInstance {
public:
    VRK_IPProtocolEndpoint(Logger& logger, const std::string& nameSpace, const bool& isIPv4,
                           const int& number, const int& addressIndex, const EthernetPort& port);
    ~VRK_IPProtocolEndpoint() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    int _instanceNumber;
    int _addressIndex;
    bool _isIPv4;
    EthernetPort _port;
};

}  // namespace VRK

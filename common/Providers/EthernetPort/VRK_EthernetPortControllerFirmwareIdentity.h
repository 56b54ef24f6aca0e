// The firmware of an Ethernet adapter as a software identity.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetAdapterDataObject.h"
#include "Logger.h"

namespace VRK {

// Publishes an adapter's firmware under a number given by the caller. It keeps its own namespace
// string, logger and adapter object instead of references to the caller's, and getPath,
// getInstance and getClassName take no arguments, so they have just these members to work from.
class VRK_EthernetPortControllerFirmwareIdentity : public CmpiManagedInstance {
public:
    VRK_EthernetPortControllerFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                               const int& adapterNumber,
                                               const EthernetAdapterDataObject& adapter);
    ~VRK_EthernetPortControllerFirmwareIdentity() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    int _instanceNumber;
    EthernetAdapterDataObject _adapter;
};

}  // namespace VRK

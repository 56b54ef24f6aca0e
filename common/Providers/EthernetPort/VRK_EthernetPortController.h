// One Ethernet adapter as a port controller: its number, its PCI revision as
// the controller version, its status.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetAdapterDataObject.h"
#include "Logger.h"

namespace VRK {

class VRK_EthernetPortController : public CmpiManagedInstance {
public:
    VRK_EthernetPortController(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                               const EthernetAdapterDataObject& adapter);
    ~VRK_EthernetPortController() override;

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

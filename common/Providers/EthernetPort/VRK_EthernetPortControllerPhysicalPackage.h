// The physical package of an Ethernet adapter: a card in a PCI slot, or an
// embedded controller.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetAdapterDataObject.h"
#include "Logger.h"

namespace VRK {

class VRK_EthernetPortControllerPhysicalPackage : public CmpiManagedInstance {
public:
    VRK_EthernetPortControllerPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                              const int& adapterNumber,
                                              const EthernetAdapterDataObject& adapter);
    ~VRK_EthernetPortControllerPhysicalPackage() override;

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

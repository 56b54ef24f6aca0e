// Where an Ethernet adapter is: a PCI slot or embedded, with the location
// texts and codes of its physical location.  Without BMC access the
// location parts cannot be built and getInstance fails with status 100.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetAdapterDataObject.h"
#include "Logger.h"

namespace VRK {

class VRK_EthernetControllerLocation : public CmpiManagedInstance {
public:
    VRK_EthernetControllerLocation(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                                   const EthernetAdapterDataObject& adapter);
    ~VRK_EthernetControllerLocation() override;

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

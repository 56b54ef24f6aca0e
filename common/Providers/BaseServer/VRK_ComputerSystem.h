// The server as a CIM computer system: the anchor of most associations of
// the suite.  Its status properties are added on the way out by the status
// roll-up of the base-server provider.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_ComputerSystem : public CmpiManagedInstance {
public:
    // `data` is copied; `computerSystemMRA` stays the provider's (may be null).
    VRK_ComputerSystem(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& data,
                       ComputerSystemMRA* computerSystemMRA);
    ~VRK_ComputerSystem() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    void addLocationIndicator(CmpiCpp::CmpiInstance& instance);

    std::string _nameSpace;
    Logger _logger;
    ComputerSystemMRADataObject _data;
    ComputerSystemMRA* _computerSystemMRA;
};

}  // namespace VRK

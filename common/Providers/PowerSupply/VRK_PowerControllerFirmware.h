// The power controller's firmware, as one software identity whose family
// name comes from the server's product name.  The version is read again
// from the power-supply data library on every request.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PowerSupplyMRA.h"

namespace VRK {

class VRK_PowerControllerFirmware : public CmpiManagedInstance {
public:
    VRK_PowerControllerFirmware(Logger& logger, const std::string& nameSpace,
                                const PowerSupplyMRASubsystemDataObject& data, const std::string& familyName);
    ~VRK_PowerControllerFirmware() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The firmware family of a server by its product name ("PowerPIC-...").
    static std::string familyName(const std::string& productName);

private:
    std::string _nameSpace;
    Logger _logger;
    PowerSupplyMRASubsystemDataObject _data;
    std::string _familyName;
};

}  // namespace VRK

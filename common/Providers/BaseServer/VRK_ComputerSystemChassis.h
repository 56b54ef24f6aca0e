// The physical package of the server: one per server, or one per blade on
// the large partitionable platform.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_ComputerSystemChassis : public CmpiManagedInstance {
public:
    // Both data objects are copied; `chassis` is read on the partitionable
    // platform only.
    VRK_ComputerSystemChassis(Logger& logger, const std::string& nameSpace,
                              const ComputerSystemChassisMRADataObject& chassis,
                              const ComputerSystemMRADataObject& system);
    ~VRK_ComputerSystemChassis() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    bool partitionable();
    std::string tag();
    void addBladeProperties(CmpiCpp::CmpiInstance& instance, const std::string& tag);
    void addSystemProperties(CmpiCpp::CmpiInstance& instance);

    std::string _nameSpace;
    Logger _logger;
    ComputerSystemMRADataObject _system;
    ComputerSystemChassisMRADataObject _chassis;
};

}  // namespace VRK

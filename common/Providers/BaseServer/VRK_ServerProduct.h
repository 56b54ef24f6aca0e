// One blade of the large partitionable platform as a CIM product.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_ServerProduct : public CmpiManagedInstance {
public:
    VRK_ServerProduct(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& system,
                      const ComputerSystemChassisMRADataObject& blade);
    ~VRK_ServerProduct() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    ComputerSystemMRADataObject _system;
    ComputerSystemChassisMRADataObject _blade;
};

}  // namespace VRK

// The whole large partitionable platform as a CIM product, parent of the
// blades' products.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_AggregateProduct : public CmpiManagedInstance {
public:
    VRK_AggregateProduct(Logger& logger, const std::string& nameSpace,
                         const ComputerSystemMRADataObject& system);
    ~VRK_AggregateProduct() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    ComputerSystemMRADataObject _system;
};

}  // namespace VRK

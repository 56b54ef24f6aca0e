// One blade of the large partitionable platform as a CIM product.
#pragma once

#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_ServerProduct : public CmpiManagedInstance {
public:
    // `earlier` holds the blade records before this one in the blade list;
    // `place` is this one's place in it, from 1.
    VRK_ServerProduct(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& system,
                      const ComputerSystemChassisMRADataObject& blade, int place,
                      const std::vector<ComputerSystemChassisMRADataObject>& earlier);
    ~VRK_ServerProduct() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    ComputerSystemMRADataObject _system;
    ComputerSystemChassisMRADataObject _blade;
    // Ends the IdentifyingNumber when an earlier blade's product has the
    // same keys; empty otherwise.
    std::string _identifyingSuffix;
};

}  // namespace VRK

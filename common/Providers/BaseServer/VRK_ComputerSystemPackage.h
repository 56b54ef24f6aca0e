// The chassis that packages the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "ComputerSystemMRA.h"

namespace VRK {

class VRK_ComputerSystemPackage : public InstanceInstanceAssociation {
public:
    // `data` is copied; it gives the PlatformGUID.
    VRK_ComputerSystemPackage(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* chassis,
                              CmpiManagedInstance* computerSystem, const ComputerSystemMRADataObject& data);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    ComputerSystemMRADataObject _data;
};

}  // namespace VRK

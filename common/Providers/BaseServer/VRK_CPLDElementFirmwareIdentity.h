// Programmable-logic firmware as firmware of the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_CPLDElementFirmwareIdentity : public InstanceInstanceAssociation {
public:
    VRK_CPLDElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                    CmpiManagedInstance* computerSystem, CmpiManagedInstance* firmware);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

// The installation service and its capabilities, with "Characteristics"
// Default and Current.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_WZInstallerElementCapabilities : public InstanceInstanceAssociation {
public:
    VRK_WZInstallerElementCapabilities(Logger& logger, const std::string& nameSpace,
                                       CmpiManagedInstance* service, CmpiManagedInstance* capabilities);
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

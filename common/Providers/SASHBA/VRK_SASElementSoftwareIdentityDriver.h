// An HBA's array system depends on its driver identity, current and installed.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASSoftwareIdentityDriver;
class VRK_SASArraySystem;

class VRK_SASElementSoftwareIdentityDriver : public CIM_Dependency {
public:
    VRK_SASElementSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                         VRK_SASSoftwareIdentityDriver* antecedent,
                                         VRK_SASArraySystem* dependent);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    VRK_SASSoftwareIdentityDriver* _antecedent;
    VRK_SASArraySystem* _dependent;
};

}  // namespace VRK

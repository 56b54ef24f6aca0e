// An HBA's array system depends on its firmware, current and installed.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASFirmware;
class VRK_SASArraySystem;

class VRK_SASFirmwareArraySystem : public CIM_Dependency {
public:
    VRK_SASFirmwareArraySystem(Logger& logger, const std::string& nameSpace, VRK_SASFirmware* antecedent,
                               VRK_SASArraySystem* dependent);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    VRK_SASFirmware* _antecedent;
    VRK_SASArraySystem* _dependent;
};

}  // namespace VRK

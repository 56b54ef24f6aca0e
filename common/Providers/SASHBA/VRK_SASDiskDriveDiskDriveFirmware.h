// A drive depends on its firmware, current and installed.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASDiskDriveFirmware;
class VRK_SASDiskDrive;

class VRK_SASDiskDriveDiskDriveFirmware : public CIM_Dependency {
public:
    VRK_SASDiskDriveDiskDriveFirmware(Logger& logger, const std::string& nameSpace,
                                      VRK_SASDiskDriveFirmware* antecedent, VRK_SASDiskDrive* dependent);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

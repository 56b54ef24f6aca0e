// A box's enclosure processor depends on its enclosure firmware, current and installed.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASEnclosureFirmware;
class VRK_SASStorageEnclosureProcessor;

class VRK_SASStorageEnclosureProcessorEnclosureFirmware : public CIM_Dependency {
public:
    VRK_SASStorageEnclosureProcessorEnclosureFirmware(Logger& logger, const std::string& nameSpace,
                                                      VRK_SASEnclosureFirmware* antecedent,
                                                      VRK_SASStorageEnclosureProcessor* dependent);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

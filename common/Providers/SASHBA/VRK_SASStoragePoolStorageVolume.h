// A logical volume is allocated from its HBA's storage pool; "SpaceConsumed" is its size in bytes, left out
// once its logical drive is gone.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASStoragePool;
class VRK_SASStorageVolume;

class VRK_SASStoragePoolStorageVolume : public CIM_Dependency {
public:
    VRK_SASStoragePoolStorageVolume(Logger& logger, const std::string& nameSpace,
                                    VRK_SASStoragePool* antecedent, VRK_SASStorageVolume* dependent);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    VRK_SASStoragePool* _antecedent;
    VRK_SASStorageVolume* _dependent;
};

}  // namespace VRK

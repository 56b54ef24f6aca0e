// An HBA's storage pool is allocated from its primordial pool; "SpaceConsumed" is the pool's managed space
// (MiB) at its making.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASPrimordialPool;
class VRK_SASStoragePool;

class VRK_SASPrimordialPoolStoragePool : public CIM_Dependency {
public:
    VRK_SASPrimordialPoolStoragePool(Logger& logger, const std::string& nameSpace,
                                     VRK_SASPrimordialPool* antecedent, VRK_SASStoragePool* dependent);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    VRK_SASPrimordialPool* _antecedent;
    VRK_SASStoragePool* _dependent;
};

}  // namespace VRK

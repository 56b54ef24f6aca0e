// VRK_KAStoragePoolStorageVolume: a logical volume is allocated from the
// controller's storage pool, which its volumes have consumed so far.
#pragma once

#include <string>

#include "AssociationPatterns.h"

class KelvoArrayController;

namespace VRK {

class VRK_KAStoragePool;
class VRK_KAStorageVolume;

class VRK_KAStoragePoolStorageVolume : public InstanceInstanceAssociation {
public:
    VRK_KAStoragePoolStorageVolume(Logger& logger, const std::string& nameSpace, VRK_KAStoragePool* pool,
                                   VRK_KAStorageVolume* volume, KelvoArrayController* controller);

    // Adds "SpaceConsumed": the bytes every stored logical drive consumes.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    KelvoArrayController* const _controller;
};

}  // namespace VRK

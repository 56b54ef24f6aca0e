// VRK_KAPrimordialPoolStoragePool: the storage pool is allocated from the
// primordial pool, taking the space the drives have used.
#pragma once

#include <string>

#include "AssociationPatterns.h"

class KelvoArrayController;

namespace VRK {

class VRK_KAPrimordialPool;
class VRK_KAStoragePool;

class VRK_KAPrimordialPoolStoragePool : public InstanceInstanceAssociation {
public:
    VRK_KAPrimordialPoolStoragePool(Logger& logger, const std::string& nameSpace,
                                    VRK_KAPrimordialPool* primordial, VRK_KAStoragePool* pool,
                                    KelvoArrayController* controller);

    // Adds "SpaceConsumed": the stored drives' total less remaining bytes.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    KelvoArrayController* const _controller;
};

}  // namespace VRK

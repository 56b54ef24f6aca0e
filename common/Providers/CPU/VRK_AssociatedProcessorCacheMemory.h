// VRK_AssociatedProcessorCacheMemory: a cache (Antecedent) of a processor
// (Dependent), with the cache's level, policies, type and associativity.
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "CPUMRACacheObject.h"
#include "VRK_CacheMemory.h"
#include "VRK_Processor.h"

namespace VRK {

class VRK_AssociatedProcessorCacheMemory : public InstanceInstanceAssociation {
public:
    VRK_AssociatedProcessorCacheMemory(Logger& logger, const std::string& nameSpace, VRK_CacheMemory* cache,
                                       VRK_Processor* processor, const CPUMRACacheObject& record);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    CPUMRACacheObject _cache;
};

}  // namespace VRK

/*
 * Reports which cache belongs to which processor and adds the cache's own figures to that link.
 * The base class builds the instance with its two ends, and getInstance then puts the cache
 * properties on top.
 */
#include "VRK_AssociatedProcessorCacheMemory.h"

namespace VRK {

// The cache record is kept by value, so later calls do not need the caller's record object; the
// two ends go to the base class as pointers.
VRK_AssociatedProcessorCacheMemory::VRK_AssociatedProcessorCacheMemory(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       VRK_CacheMemory* cache,
                                                                       VRK_Processor* processor,
                                                                       const CPUMRACacheObject& record)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_AssociatedProcessorCacheMemory", "Antecedent",
                                  cache, "Dependent", processor),
      _cache(record) {}

CmpiCpp::CmpiInstance VRK_AssociatedProcessorCacheMemory::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    unsigned int value = 0;
    // The six getters share one variable, so a property is added only after a result of 0.
    // Otherwise a failed getter could show the figure of the one before it, such as the cache
    // level as WritePolicy.
    if (_cache.getCacheLevel(value) == 0) instance.addProperty("Level", static_cast<unsigned short>(value));
    if (_cache.getWritePolicy(value) == 0)
        instance.addProperty("WritePolicy", static_cast<unsigned short>(value));
    if (_cache.getCurrentCacheType(value) == 0)
        instance.addProperty("CacheType", static_cast<unsigned short>(value));
    if (_cache.getLineSize(value) == 0) instance.addProperty("LineSize", value);
    if (_cache.getReadPolicy(value) == 0)
        instance.addProperty("ReadPolicy", static_cast<unsigned short>(value));
    if (_cache.getAssociativity(value) == 0)
        instance.addProperty("Associativity", static_cast<unsigned short>(value));
    return instance;
}

}  // namespace VRK

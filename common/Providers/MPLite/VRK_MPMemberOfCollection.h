// A management processor's membership in the collection, with the writable
// "Included" flag (the only writable property of the plug-in).  The flag is
// kept in the processor, in the data store "VRKMPLite" under the processor's
// path text, and in the ROM's management-processor event-filter flags.
#pragma once

#include <string>
#include <vector>

#include "DataStore.h"
#include "InclusionMembership.h"
#include "VRK_ManagementProcessor.h"

namespace VRK {

class VRK_MPCollection;

class VRK_MPMemberOfCollection : public InclusionMembership<VRK_ManagementProcessor> {
public:
    VRK_MPMemberOfCollection(Logger& logger, const std::string& nameSpace, VRK_MPCollection* collection,
                             VRK_ManagementProcessor* member);

    // Reconciles the member's stored flag with its ROM flag at start
    // (reconcileInclusion), logged as this membership's.
    void reconcile(DataStore& store, std::vector<bool>& evFilter);
};

}  // namespace VRK

// A management processor's membership in the collection, with the writable
// "Included" flag (the only writable property of the plug-in).  The flag is
// kept in the processor, in the data store "VRKMPLite" under the processor's
// path text, and in the ROM's management-processor event-filter flags.
#pragma once

#include <string>
#include <vector>

#include "AssociationPatterns.h"
#include "DataStore.h"

namespace VRK {

class VRK_MPCollection;
class VRK_ManagementProcessor;

class VRK_MPMemberOfCollection : public InstanceInstanceAssociation {
public:
    VRK_MPMemberOfCollection(Logger& logger, const std::string& nameSpace, VRK_MPCollection* collection,
                             VRK_ManagementProcessor* member);

    CmpiCpp::CmpiInstance getInstance() override;

    // Applies a client's "Included"; `changed` tells whether it differed.
    // Throws CmpiStatus 4 for a property list that names something else
    // first or a value that is not boolean, and 1 when the data store holds
    // the member but cannot store the change (nothing changes then).
    // Returns the collection's path.
    CmpiCpp::CmpiObjectPath modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** properties,
                                           DataStore* store, std::vector<bool>& evFilter, bool& changed);

    // Reconciles the member's stored flag with its ROM flag at start: the
    // stored value wins; a member without one takes its ROM flag, or
    // counts as included.
    void reconcile(DataStore& store, std::vector<bool>& evFilter);

private:
    VRK_ManagementProcessor* _member;
};

// Whether the ROM flags hold an entry for the processor of index `index`.
bool hasRomFlag(const std::vector<bool>& evFilter, int index);

}  // namespace VRK

// An FC port's membership in the port collection, carrying the port's
// writable "Included" flag.  The flag lives in the port, in bit
// (filter index) of the ROM event filter ZKHVM5 and in the data store
// "VRKFCHBA" under the port's path text.
#pragma once

#include <string>
#include <vector>

#include "AssociationPatterns.h"
#include "DataStore.h"

namespace VRK {

class VRK_FCHBAFCPort;

class VRK_FCHBAFCPortGroupSystemSpecific : public InstanceInstanceAssociation {
public:
    VRK_FCHBAFCPortGroupSystemSpecific(Logger& logger, const std::string& nameSpace,
                                       CmpiManagedInstance* collection, VRK_FCHBAFCPort* member);

    CmpiCpp::CmpiInstance getInstance() override;

    // Applies a client's "Included"; `changed` tells whether the flag took a
    // new value.  CmpiStatus 4 for a property list whose first name is not
    // "Included" or a value that is not boolean; an empty list changes
    // nothing.  Returns the collection's path.
    CmpiCpp::CmpiObjectPath modifyInstance(const CmpiCpp::CmpiInstance& modified, const char** properties,
                                           DataStore* store, std::vector<bool>& filter, bool& changed);

    VRK_FCHBAFCPort* member() const { return _member; }

private:
    VRK_FCHBAFCPort* _member;
};

// Whether the filter holds the port flag of `index` (256 flags, index 0 to 255).
bool fcFilterHolds(const std::vector<bool>& filter, int index);

}  // namespace VRK

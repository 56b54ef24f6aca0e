// The membership of one Ethernet port in the port collection, with the
// port's writable "Included" flag.
#pragma once

#include <string>
#include <vector>

#include "AssociationPatterns.h"
#include "DataStore.h"

namespace VRK {

class VRK_EthernetCollection;
class VRK_EthernetPort;

class VRK_EthernetMemberOfCollection : public InstanceInstanceAssociation {
public:
    VRK_EthernetMemberOfCollection(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* member,
                                   VRK_EthernetCollection* collection);

    CmpiCpp::CmpiInstance getInstance() override;

    // A client's change of "Included": the port's flag, the ROM filter entry
    // (when the filter holds 256 flags and the port's index is below 256)
    // and the stored flag (when the store holds the port's key).  Throws
    // CmpiStatus 4 for a list that does not name "Included" first, or an
    // "Included" that is missing or not boolean; an empty list changes
    // nothing.  The collection's path (empty when the member is no port).
    CmpiCpp::CmpiObjectPath modifyInstance(const CmpiCpp::CmpiInstance& modified, const char** properties,
                                           DataStore* store, std::vector<bool>& filter, bool& changed);

private:
    VRK_EthernetPort* _port;
};

}  // namespace VRK

#include "VRK_EthernetMemberOfCollection.h"

#include "VRKEVFilters.h"
#include "VRK_EthernetCollection.h"

namespace VRK {

const InclusionRom VRK_EthernetMemberOfCollection::rom{256, VRKEVFilters::setEthEVFilter, "setEthEVfilter"};

VRK_EthernetMemberOfCollection::VRK_EthernetMemberOfCollection(Logger& logger, const std::string& nameSpace,
                                                               CmpiManagedInstance* member,
                                                               VRK_EthernetCollection* collection)
    : InclusionMembership(logger, nameSpace, "VRK_EthernetMemberOfCollection", "Member", member, "Collection",
                          collection, dynamic_cast<VRK_EthernetPort*>(member), rom,
                          &VRK_EthernetPort::getFilterIndex, true) {}

}  // namespace VRK

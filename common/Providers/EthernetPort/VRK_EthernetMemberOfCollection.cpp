#include "VRK_EthernetMemberOfCollection.h"

#include "VRKEVFilters.h"
#include "VRK_EthernetCollection.h"

namespace VRK {

VRK_EthernetMemberOfCollection::VRK_EthernetMemberOfCollection(Logger& logger, const std::string& nameSpace,
                                                               CmpiManagedInstance* member,
                                                               VRK_EthernetCollection* collection)
    : InclusionMembership(logger, nameSpace, "VRK_EthernetMemberOfCollection", "Member", member, "Collection",
                          collection, dynamic_cast<VRK_EthernetPort*>(member),
                          InclusionRom{256, VRKEVFilters::setEthEVFilter, "setEthEVfilter"},
                          &VRK_EthernetPort::getFilterIndex, true) {}

}  // namespace VRK

/*
 * Supplies InclusionMembership with what it needs for processors: the ROM access in `rom` and
 * getIndex() for the position. reconcile() hands the same `rom` on.
 */
#include "VRK_MPMemberOfCollection.h"

#include "VRKEVFilters.h"
#include "VRK_MPCollection.h"

namespace VRK {

namespace {
const InclusionRom rom{8, VRKEVFilters::setMPEVFilter, "setMPEVfilter"};
}

VRK_MPMemberOfCollection::VRK_MPMemberOfCollection(Logger& logger, const std::string& nameSpace,
                                                   VRK_MPCollection* collection,
                                                   VRK_ManagementProcessor* member)
    : InclusionMembership(logger, nameSpace, "VRK_MPMemberOfCollection", "Collection", collection, "Member",
                          member, member, rom, &VRK_ManagementProcessor::getIndex, false,
                          AssociationLog::Construction | AssociationLog::PathAndInstance) {}

void VRK_MPMemberOfCollection::reconcile(DataStore& store, std::vector<bool>& evFilter) {
    // The index counts from 0: index text "1" gives 0, and text that is not a number gives -1.
    reconcileInclusion(_member->getPath().str(), _member->getIndex(), _logger, store, evFilter, rom);
}

}  // namespace VRK

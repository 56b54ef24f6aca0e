#include "VRK_MPMemberOfCollection.h"

#include "VRKEVFilters.h"
#include "VRK_MPCollection.h"

namespace VRK {

namespace {
const InclusionRom rom{8, VRKEVFilters::setMPEVFilter, "setMPEVfilter"};
}

bool hasRomFlag(const std::vector<bool>& evFilter, int index) { return filterHolds(evFilter, rom.flags, index); }

VRK_MPMemberOfCollection::VRK_MPMemberOfCollection(Logger& logger, const std::string& nameSpace,
                                                   VRK_MPCollection* collection,
                                                   VRK_ManagementProcessor* member)
    : InclusionMembership(logger, nameSpace, "VRK_MPMemberOfCollection", "Collection", collection, "Member", member,
                          member, rom, &VRK_ManagementProcessor::getIndex, false,
                          AssociationLog::Construction | AssociationLog::PathAndInstance) {}

void VRK_MPMemberOfCollection::reconcile(DataStore& store, std::vector<bool>& evFilter) {
    const std::string key = _member->getPath().str();
    const int index = _member->getIndex();
    if (!store.exists(key)) {
        _logger.info("store key for %s...", key.c_str());
        if (hasRomFlag(evFilter, index)) {
            store.storeBool(key, evFilter[static_cast<std::size_t>(index)]);
            _logger.info("store value for index %d from EVs", index);
        } else {
            store.storeBool(key, true);
            _logger.info("index too large, assume included");
        }
        return;
    }
    if (!hasRomFlag(evFilter, index)) return;
    const bool stored = store.fetchBool(key);
    const bool rom = evFilter[static_cast<std::size_t>(index)];
    if (rom == stored) return;
    _logger.info("EV index %d value %d is different than file key %s value %d", index, rom ? 1 : 0,
                 key.c_str(), stored ? 1 : 0);
    evFilter[static_cast<std::size_t>(index)] = stored;
    _logger.info("Setting initial EV for filter");
    const int rc = VRKEVFilters::setMPEVFilter(evFilter);
    if (rc != 0) _logger.info("Initial set EV for filter failed with %d", rc);
}

}  // namespace VRK

#include "VRK_FCHBAFCPortGroupSystemSpecific.h"

#include "VRKEVFilters.h"

namespace VRK {

namespace {
const InclusionRom rom{256, VRKEVFilters::setFcEVFilter, "setFcEVfilter"};
}  // namespace

bool fcFilterHolds(const std::vector<bool>& filter, int index) { return filterHolds(filter, rom.flags, index); }

VRK_FCHBAFCPortGroupSystemSpecific::VRK_FCHBAFCPortGroupSystemSpecific(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       CmpiManagedInstance* collection,
                                                                       VRK_FCHBAFCPort* member)
    : InclusionMembership(logger, nameSpace, "VRK_FCHBAFCPortGroupSystemSpecific", "Collection", collection,
                          "Member", member, member, rom, &VRK_FCHBAFCPort::getFilterIndex, true) {}

}  // namespace VRK

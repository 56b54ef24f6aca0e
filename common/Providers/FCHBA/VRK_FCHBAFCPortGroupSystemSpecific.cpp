/*
 * Ties one FC port to the port collection and connects its inclusion flag to the event filter that
 * InclusionMembership works with.
 */
#include "VRK_FCHBAFCPortGroupSystemSpecific.h"

#include "VRKEVFilters.h"

namespace VRK {

// With 256 flags the valid indexes are 0 to 255, so getFilterIndex() maps controller 1 to flag 0
// and controller 256 to flag 255.
const InclusionRom VRK_FCHBAFCPortGroupSystemSpecific::rom{256, VRKEVFilters::setFcEVFilter, "setFcEVfilter"};

VRK_FCHBAFCPortGroupSystemSpecific::VRK_FCHBAFCPortGroupSystemSpecific(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       CmpiManagedInstance* collection,
                                                                       VRK_FCHBAFCPort* member)
    : InclusionMembership(logger, nameSpace, "VRK_FCHBAFCPortGroupSystemSpecific", "Collection", collection,
                          "Member", member, member, rom, &VRK_FCHBAFCPort::getFilterIndex, true) {}

}  // namespace VRK

/*
 * Names the association class and its ends for the base. The constructor takes the slot first but
 * passes the location first, which sets the key order.
 */
#include "VRK_PCISlotElementLocation.h"

namespace VRK {

VRK_PCISlotElementLocation::VRK_PCISlotElementLocation(Logger& logger, const std::string& nameSpace,
                                                       const CmpiCpp::CmpiObjectPath& slot,
                                                       const CmpiCpp::CmpiObjectPath& location)
    : PathPathAssociation(logger, nameSpace, "VRK_PCISlotElementLocation", "PhysicalLocation", location,
                          "Element", slot) {}

}  // namespace VRK

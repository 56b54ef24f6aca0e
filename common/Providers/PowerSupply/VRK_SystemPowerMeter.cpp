/*
 * Ties a meter instance to the system's object path through PathInstanceAssociation, which
 * receives both role names; nothing is added here.
 */
#include "VRK_SystemPowerMeter.h"

#include "VRK_PowerMeter.h"

namespace VRK {

VRK_SystemPowerMeter::VRK_SystemPowerMeter(Logger& logger, const std::string& nameSpace,
                                           VRK_PowerMeter* meter, const CmpiCpp::CmpiObjectPath& system)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemPowerMeter", "GroupComponent", system,
                              "PartComponent", meter) {}

}  // namespace VRK

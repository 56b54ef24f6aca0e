/*
 * Names the association class and its ends for the base; the constructor takes the card first but
 * passes the device first, as Dependent.
 */
#include "VRK_RealizesPCIDevice.h"

namespace VRK {

VRK_RealizesPCIDevice::VRK_RealizesPCIDevice(Logger& logger, const std::string& nameSpace,
                                             const CmpiCpp::CmpiObjectPath& card,
                                             const CmpiCpp::CmpiObjectPath& device)
    : PathPathAssociation(logger, nameSpace, "VRK_RealizesPCIDevice", "Dependent", device, "Antecedent",
                          card) {}

}  // namespace VRK

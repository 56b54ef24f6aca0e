/*
 * Associates an array system with its driver through the ElementSoftwareIdentity base. That base
 * takes the element first and the software second, without role names, so the constructor swaps
 * its own driver-then-system order when it forwards them.
 */
#include "VRK_KAElementSoftwareIdentityDriver.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KASoftwareIdentityDriver.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAElementSoftwareIdentityDriver";
}

VRK_KAElementSoftwareIdentityDriver::VRK_KAElementSoftwareIdentityDriver(Logger& logger,
                                                                         const std::string& nameSpace,
                                                                         VRK_KASoftwareIdentityDriver* driver,
                                                                         VRK_KAArraySystem* arraySystem)
    : ElementSoftwareIdentity(logger, nameSpace, className, arraySystem, driver) {}

}  // namespace VRK

// VRK_KAElementSoftwareIdentityDriver: an array system runs on its driver.
#pragma once

#include <string>

#include "KelvoArrayElementSoftwareIdentity.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KASoftwareIdentityDriver;

class VRK_KAElementSoftwareIdentityDriver : public kelvoarray::ElementSoftwareIdentity {
public:
    VRK_KAElementSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                        VRK_KASoftwareIdentityDriver* driver, VRK_KAArraySystem* arraySystem);
};

}  // namespace VRK

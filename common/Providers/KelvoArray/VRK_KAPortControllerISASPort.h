// A port controller drives a controller SAS port.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAISASPort;
class VRK_KAPortController;

class VRK_KAPortControllerISASPort : public InstanceInstanceAssociation {
public:
    VRK_KAPortControllerISASPort(Logger& logger, const std::string& nameSpace,
                                 VRK_KAPortController* portController, VRK_KAISASPort* port);
};

}  // namespace VRK

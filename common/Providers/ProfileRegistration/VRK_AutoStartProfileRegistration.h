// The profile-registration plug-in's auto-start instance: poll interval 40,
// stagger 0.  Its path and worker namespace are always "root/qzx", whatever
// namespace it is made with.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartProfileRegistration : public VRK_AutoStart {
public:
    VRK_AutoStartProfileRegistration(Logger& logger, const std::string& nameSpace);

private:
    std::string _givenNameSpace;  // kept, not used
};

}  // namespace VRK

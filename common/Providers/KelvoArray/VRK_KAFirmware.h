// VRK_KAFirmware: the firmware that runs on an array controller, as a
// software identity.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAFirmware : public kelvoarray::ControllerInstance {
public:
    VRK_KAFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                   KelvoArrayController* controller);

    // Key InstanceID "QZX:VRK_KAFirmware-<n>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

namespace kelvoarray {
// "MajorVersion" and "MinorVersion" of a version text, each when the text
// is a valid version and has that part.
void addVersionParts(CmpiCpp::CmpiInstance& instance, const std::string& version);
// "IdentityInfoType" and "IdentityInfoValue" of a firmware identity: the
// software family "QZX:" and the model, and its category.
void addIdentityInfo(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker,
                     const std::string& model, const char* category);
}  // namespace kelvoarray

}  // namespace VRK

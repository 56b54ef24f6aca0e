// A system ROM image as the firmware of the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "SFWMRA.h"

namespace VRK {

class VRK_SystemElementFirmwareIdentity : public PathPathAssociation {
public:
    // `data` (the image's record) is copied; it tells whether the image is
    // the active one.
    VRK_SystemElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                      const SFWMRADataObject& data,
                                      const CmpiCpp::CmpiObjectPath& computerSystem,
                                      const CmpiCpp::CmpiObjectPath& firmware);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    SFWMRADataObject _data;
};

}  // namespace VRK

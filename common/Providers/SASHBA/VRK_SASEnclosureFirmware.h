// The firmware of one storage box's enclosure as a software identity.
#pragma once

#include "SASBoxView.h"

namespace VRK {

class VRK_SASEnclosureFirmware : public SASBoxView {
public:
    VRK_SASEnclosureFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba, SasBox* box);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

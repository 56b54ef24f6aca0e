// The product record of one Fibre Channel adapter; its keys carry the serial number
// and the firmware version, so its path follows a firmware change.
#pragma once

#include "FCHBAAdapterView.h"

namespace VRK {

class VRK_FCHBAProduct : public FCHBAAdapterView {
public:
    VRK_FCHBAProduct(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                     FcHbaAdapter* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

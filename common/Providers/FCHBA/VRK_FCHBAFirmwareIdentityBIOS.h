// The option-ROM identity of one Fibre Channel adapter, its version split into
// major and minor numbers.
#pragma once

#include "FCHBAAdapterView.h"

namespace VRK {

class VRK_FCHBAFirmwareIdentityBIOS : public FCHBAAdapterView {
public:
    VRK_FCHBAFirmwareIdentityBIOS(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                                  FcHbaAdapter* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

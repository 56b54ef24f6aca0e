// The driver identity of one Fibre Channel adapter.
#pragma once

#include "FCHBAAdapterView.h"

namespace VRK {

class VRK_FCHBASoftwareIdentityDrv : public FCHBAAdapterView {
public:
    VRK_FCHBASoftwareIdentityDrv(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                                 FcHbaAdapter* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

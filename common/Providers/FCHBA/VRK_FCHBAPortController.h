// The port controller of one Fibre Channel adapter.
#pragma once

#include "FCHBAAdapterView.h"

namespace VRK {

class VRK_FCHBAPortController : public FCHBAAdapterView {
public:
    VRK_FCHBAPortController(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                            FcHbaAdapter* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

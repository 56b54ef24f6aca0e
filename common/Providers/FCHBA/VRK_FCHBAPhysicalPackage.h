// The physical package (the card function) of one Fibre Channel adapter.
#pragma once

#include "FCHBAAdapterView.h"

namespace VRK {

class VRK_FCHBAPhysicalPackage : public FCHBAAdapterView {
public:
    VRK_FCHBAPhysicalPackage(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                             FcHbaAdapter* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

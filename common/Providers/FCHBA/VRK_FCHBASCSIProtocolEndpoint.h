// One Fibre Channel port as a SCSI protocol endpoint; a get refreshes the adapter.
#pragma once

#include "FCHBAPortView.h"

namespace VRK {

class VRK_FCHBASCSIProtocolEndpoint : public FCHBAPortView {
public:
    VRK_FCHBASCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                                  unsigned int portIndex);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

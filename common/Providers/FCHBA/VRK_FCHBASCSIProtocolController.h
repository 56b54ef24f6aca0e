// One Fibre Channel port as a SCSI protocol controller, with the status of the
// port state of the adapter's last refresh (a get does not refresh).
#pragma once

#include "FCHBAPortView.h"

namespace VRK {

class VRK_FCHBASCSIProtocolController : public FCHBAPortView {
public:
    VRK_FCHBASCSIProtocolController(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                                    unsigned int portIndex);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK

// The devices an SAS HBA hosts on behalf of its array system (port
// controller, DA port, SCSI protocol endpoint and controller): one family
// with the same four keys, named by the adapter's serial number, and the
// same opening properties.  A member names its device key, whether it
// publishes "OperationalStatus", and adds its own properties.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class SASHostedDevice : public SASHbaView {
public:
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    SASHostedDevice(Logger& logger, const std::string& nameSpace, const std::string& className, SasHba* hba,
                    const char* deviceKey, bool publishesStatus);
    virtual void addOwnProperties(CmpiCpp::CmpiInstance& instance) = 0;

private:
    const char* const _deviceKey;
    const bool _publishesStatus;
};

}  // namespace VRK

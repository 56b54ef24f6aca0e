// VRK_SPSFirmware: the server's platform-services firmware, with the
// version text of the SMBIOS version-indicator record.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_SPSFirmware : public CmpiManagedInstance {
public:
    VRK_SPSFirmware(Logger& logger, const std::string& nameSpace, const std::string& version);
    ~VRK_SPSFirmware() override;

    // Key InstanceID "QZX:VRK_SPSFirmware:0".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    std::string _version;
};

}  // namespace VRK

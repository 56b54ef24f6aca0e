// The firmware of one programmable logic device of the system board, or of
// the backplane of a scale-out chassis.
#pragma once

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_CPLDFirmware : public CmpiManagedInstance {
public:
    // Devices are numbered from 0 in list order; `backplane` tells that the
    // list describes a scale-out chassis backplane.
    VRK_CPLDFirmware(Logger& logger, const std::string& nameSpace, const std::string& version,
                     uint32_t deviceNumber, bool backplane, const std::string& productName);
    ~VRK_CPLDFirmware() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string instanceId() const;

    std::string _nameSpace;
    Logger _logger;
    std::string _version;
    uint32_t _deviceNumber;
    bool _backplane;
    std::string _productName;
};

}  // namespace VRK

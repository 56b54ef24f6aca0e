// The controller through which the host reaches one management processor.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MPMRA.h"

namespace VRK {

// Holds its own record, which getInstance() refreshes in place without a lock here, so callers
// must not run two gets at once.
class VRK_ManagementController : public CmpiManagedInstance {
public:
    VRK_ManagementController(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                             const std::string& index, MPMRA* mra);
    ~VRK_ManagementController() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _deviceId() const;

    std::string _nameSpace;
    Logger _logger;
    MPMRADataObject _data;
    std::string _index;
    // Not owned: it is never deleted here, must not be null and must outlive the last get.
    MPMRA* _mra;
};

}  // namespace VRK

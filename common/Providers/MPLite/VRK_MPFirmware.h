// The firmware of one management processor; version and release date are
// read afresh from the management processor on every get.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MPMRA.h"

namespace VRK {

class VRK_MPFirmware : public CmpiManagedInstance {
public:
    VRK_MPFirmware(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                   const std::string& index, MPMRA* mra);
    ~VRK_MPFirmware() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    MPMRADataObject _data;
    std::string _index;
    MPMRA* _mra;
};

}  // namespace VRK

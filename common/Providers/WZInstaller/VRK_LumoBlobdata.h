// The management processor's blob "ipmanager" of the blob namespace "perm",
// read afresh on every get.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MPMRASMIF.h"

namespace VRK {

class VRK_LumoBlobdata : public CmpiManagedInstance {
public:
    VRK_LumoBlobdata(Logger& logger, const std::string& nameSpace, MPMRASMIF& mp);
    ~VRK_LumoBlobdata() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    MPMRASMIF _mp;
};

}  // namespace VRK

// The group of the FC ports of one HBA (one node world-wide name).
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "FcHbaAdapter.h"
#include "Logger.h"

namespace VRK {

class VRK_FCHBALogicalPortGroup : public CmpiManagedInstance {
public:
    VRK_FCHBALogicalPortGroup(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter);
    ~VRK_FCHBALogicalPortGroup() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    FcHbaAdapter* _adapter;
};

}  // namespace VRK

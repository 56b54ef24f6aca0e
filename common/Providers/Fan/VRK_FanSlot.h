// The slot a fan module plugs into.  Its health is constant and it stays
// visible whatever its fan does.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "FanMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_FanSlot : public CmpiManagedInstance {
public:
    VRK_FanSlot(Logger& logger, const std::string& nameSpace, int number, FanMRADataObject& fan);
    ~VRK_FanSlot() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _namespace;
    Logger _logger;
    int _number;
    FanMRADataObject _fanData;
};

}  // namespace VRK

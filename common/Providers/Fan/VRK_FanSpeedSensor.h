// A fan's tachometer.  It is never polled and always reports itself as
// working; its reading is the fan's speed in revolutions per minute, or
// the percentage when only that can be read.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "FanMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_FanSpeedSensor : public CmpiManagedInstance {
public:
    VRK_FanSpeedSensor(Logger& logger, const std::string& nameSpace, int fanNumber, FanMRADataObject& data);
    ~VRK_FanSpeedSensor() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    int _fanNumber;
    FanMRADataObject _data;
};

}  // namespace VRK

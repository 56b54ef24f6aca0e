// QZVC_KABattery: the flat view of an array controller's cache battery in
// root/cimv2, made only for a controller whose cache has one.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

class KelvoArrayController;

namespace VRK {

class QZVC_KABattery : public CmpiManagedInstance {
public:
    QZVC_KABattery(Logger& logger, const std::string& nameSpace, int controllerNumber,
                   KelvoArrayController* controller);
    ~QZVC_KABattery() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    struct Health {
        unsigned short healthState;
        unsigned short batteryStatus;
    };
    Health _getHealthState();

    std::string _nameSpace;
    int _controllerNumber;
    std::string _name;
    KelvoArrayController* _controller;
    Logger _logger;
};

}  // namespace VRK

// QZVC_KAControllerFirmware: the flat view of one array controller's
// firmware in root/cimv2.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

class KelvoArrayController;

namespace VRK {

class QZVC_KAControllerFirmware : public CmpiManagedInstance {
public:
    QZVC_KAControllerFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              KelvoArrayController* controller);
    ~QZVC_KAControllerFirmware() override;

    // The only key: InstanceID "QZX:Kelvo Array Controller QZKA<n>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    KelvoArrayController* _controller;
    int _controllerNumber;
    std::string _name;
    Logger _logger;
};

}  // namespace VRK

// QZVC_KAController: the flat view of one array controller in root/cimv2,
// with its name, slot and health; it also tells the worker when the
// controller's drives may have changed significantly (needsRescan).
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

class KelvoArrayController;
class KelvoArrayControllerData;

namespace VRK {

class QZVC_KAController : public CmpiManagedInstance {
public:
    // Consumes the controller's pending possibly-significant change count,
    // so a new view starts with nothing pending.
    QZVC_KAController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                      KelvoArrayController* controller);
    ~QZVC_KAController() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // True once for every change of the controller's possibly-significant
    // change count since the last call.
    bool needsRescan();
    int getControllerNumber() const { return _controllerNumber; }
    KelvoArrayController* getController() const { return _controller; }

private:
    unsigned short _getHealthState(const KelvoArrayControllerData& record);

    std::string _nameSpace;
    int _controllerNumber;
    KelvoArrayController* _controller;
    std::string _name;
    Logger _logger;
};

}  // namespace VRK

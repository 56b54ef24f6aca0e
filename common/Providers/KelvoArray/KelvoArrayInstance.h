// The frame every instance class of the array-controller plug-in shares:
// the namespace, a logger whose source ends in ":" and the class name (it
// logs "cxtor()" and "dxtor()"), the class name itself, and the status
// placeholder manageDynamic.  ControllerInstance adds the controller number
// and the data-layer controller that most classes read at every request.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "KelvoArrayController.h"
#include "KelvoArrayControllerData.h"
#include "Logger.h"

namespace VRK {
namespace kelvoarray {

class Instance : public CmpiManagedInstance {
public:
    ~Instance() override;

    CmpiCpp::CmpiName getClassName() override;
    // Logs only: "manageDynamic()" and, with the flag, "indications enabled".
    void manageDynamic(bool indicationsEnabled);

protected:
    Instance(Logger& logger, const std::string& nameSpace, const char* className);

    // A key-less path of this class in its namespace, on the local host.
    CmpiCpp::CmpiObjectPath newPath() const;
    // The instance of `path`, made with the saved broker.
    static CmpiCpp::CmpiInstance newInstance(const CmpiCpp::CmpiObjectPath& path);

    const std::string _nameSpace;
    Logger _logger;
    const char* const _className;
};

class ControllerInstance : public Instance {
public:
    int getControllerNumber() const { return _controllerNumber; }
    KelvoArrayController* getController() const { return _controller; }

protected:
    ControllerInstance(Logger& logger, const std::string& nameSpace, const char* className,
                       int controllerNumber, KelvoArrayController* controller);

    // A copy of the controller record the change detection stored last.
    KelvoArrayControllerData lastRecord() const;
    // Runs `read` on that record in place (no copy), under the controller's
    // snapshot lock: for the keys that every path build reads.
    template <typename Read>
    auto withLastRecord(Read read) const {
        return _controller->readLastKAData(read);
    }
    // controllerID of that record: the SystemName key of most classes.
    std::string systemName() const;
    // The fourth key of the controller's device classes: the serial number
    // as read (empty or not), or the class name, "-" and the controller
    // number when it cannot be read.
    std::string controllerDeviceID(const KelvoArrayControllerData& record) const;
    // Keys CreationClassName, SystemCreationClassName ("VRK_KAArraySystem"),
    // SystemName (controllerID) and `idKey` (controllerDeviceID).
    CmpiCpp::CmpiObjectPath controllerDevicePath(const char* idKey) const;
    // The same four values as properties, in that order.
    void addControllerDeviceKeys(CmpiCpp::CmpiInstance& instance, const char* idKey,
                                 const KelvoArrayControllerData& record) const;

    const int _controllerNumber;
    KelvoArrayController* const _controller;
};

}  // namespace kelvoarray
}  // namespace VRK

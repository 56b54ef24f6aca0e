// QZVC_KAStorageExtent: the flat view of the physical drive at one position
// of a controller's current drive list, in root/cimv2.  The worker replaces
// a controller's extent views when its drives may have changed.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "KelvoArrayPhysicalDisk.h"
#include "Logger.h"

class KelvoArrayController;

namespace VRK {

class QZVC_KAStorageExtent : public CmpiManagedInstance {
public:
    QZVC_KAStorageExtent(Logger& logger, const std::string& nameSpace, int controllerNumber,
                         unsigned int driveIndex, KelvoArrayController* controller);
    ~QZVC_KAStorageExtent() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    bool isOnController(int controllerNumber) const { return controllerNumber == _controllerNumber; }

private:
    int _getPhysicalDisk(KelvoArrayPhysicalDisk& out);
    void _setDeviceID();
    unsigned short _getHealthState(KelvoArrayPhysicalDiskStatusEnum status);

    std::string _nameSpace;
    int _controllerNumber;
    unsigned int _driveIndex;
    std::string _deviceId;
    KelvoArrayController* _controller;
    Logger _logger;
};

}  // namespace VRK

// QZVC_KAStorageVolume: the flat view of the logical volume at one position
// of a controller's current logical-drive list, in root/cimv2.  Its device
// id and the positions of its member drives are fixed when it is made; the
// rest is read from the controller at every request.
#pragma once

#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "KelvoArrayLogicalDisk.h"
#include "Logger.h"

class KelvoArrayController;

namespace VRK {

class QZVC_KAStorageVolume : public CmpiManagedInstance {
public:
    QZVC_KAStorageVolume(Logger& logger, const std::string& nameSpace, int controllerNumber,
                         unsigned int volumeIndex, KelvoArrayController* controller);
    ~QZVC_KAStorageVolume() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    // The volume at the view's index of the current list: 0, or -1 when the
    // index is past its end.
    int _getLogicalDisk(KelvoArrayLogicalDisk& out);
    // The position of the last current drive with that drive number, or -1.
    int _findPhysicalDiskIndex(unsigned int driveNumber);
    void _setDeviceID();
    void _setMemberDisks();
    unsigned short _getHealthState(KelvoArrayLogicalDiskStatusEnum status);

    std::vector<int> _memberDisks;
    std::string _nameSpace;
    int _controllerNumber;
    unsigned int _volumeIndex;
    std::string _deviceId;
    KelvoArrayController* _controller;
    Logger _logger;
};

}  // namespace VRK

// The firmware of an authenticated drive carrier, its application or its
// boot loader, as a software identity: keyed by the drive's serial number
// and read from the drive in the controller's stored drive list.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"
#include "KelvoArrayPhysicalDisk.h"

namespace VRK {
namespace kelvoarray {

class CarrierFirmware : public ControllerInstance {
public:
    // The drive's serial number, white space kept.
    std::string getSerialNumber() const { return _serialNumber; }

    // Key InstanceID "QZX:<class>-" and the serial number without blanks.
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the drive is gone from the stored drive list.
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    using Revision = int32_t (KelvoArrayPhysicalDisk::*)() const;
    CarrierFirmware(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                    const KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller,
                    const char* elementText, const char* statusText, Revision revision);

private:
    const std::string _serialNumber;
    const char* const _elementText;
    const char* const _statusText;
    const Revision _revision;
};

}  // namespace kelvoarray
}  // namespace VRK

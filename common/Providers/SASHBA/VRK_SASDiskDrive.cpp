#include "VRK_SASDiskDrive.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

VRK_SASDiskDrive::VRK_SASDiskDrive(Logger& logger, const std::string& nameSpace, SasHba* hba,
                                   const VRK_SASPhyscialDisk* disk)
    : SASDriveView(logger, nameSpace, "VRK_SASDiskDrive", hba, disk) {}

CmpiCpp::CmpiObjectPath VRK_SASDiskDrive::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("DeviceID", serial());
    path.addKey("SystemCreationClassName", sasArraySystemClassName());
    path.addKey("SystemName", systemName());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASDiskDrive::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const SasPhyDrv* d = drive();
    if (d) {
        instance.addProperty("ElementName", fieldText(d->szLocation));
        instance.addProperty("Name", fieldText(d->szSasAddress));
        if (d->bSsdKind == SAS_SSD_YES) {
            instance.addProperty("SSDTotalPowerOnHours", static_cast<unsigned long long>(d->uPowerOnHours));
            instance.addProperty("SSDPercentageEnduranceUsed",
                                 static_cast<unsigned long long>(d->uEnduranceUsed));
            instance.addProperty("SSDLifeRemaining", static_cast<unsigned long long>(d->uRemainingHours));
            instance.addProperty("SSDWearStatus", static_cast<unsigned short>(d->bSsdWearStatus));
        }
        if (d->bCarrierAuthStatus != SAS_CARRIER_NO_AUTHENTICATION)
            instance.addProperty("KelvoDriveCarrierAuthStatus",
                                 static_cast<unsigned short>(d->bCarrierAuthStatus));
        instance.addProperty("OperationalStatus", uint16Array(broker, driveOperationalStatus(d->bStatus)));
    }
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("DeviceID", serial());
    instance.addProperty("SystemCreationClassName", sasArraySystemClassName());
    instance.addProperty("SystemName", systemName());
    if (!d) return instance;
    const unsigned role = d->bConfigRole;
    instance.addProperty("DriveConfiguration",
                         static_cast<unsigned short>(role >= 2 && role <= 4 ? role : 0));
    instance.addProperty("DriveHasMNPData", false);
    const unsigned type = d->bType;
    instance.addProperty("DriveInterface", static_cast<unsigned short>(type == SAS_DRIVE_TYPE_SATA  ? 2
                                                                       : type == SAS_DRIVE_TYPE_SAS ? 3
                                                                                                    : 0));
    instance.addProperty("Description", type == SAS_DRIVE_TYPE_SATA  ? "SATA"
                                        : type == SAS_DRIVE_TYPE_SAS ? "SAS"
                                                                     : "Unknown");
    const unsigned placement = d->bPlacement;
    instance.addProperty("DrivePlacement", static_cast<unsigned short>(placement == 2   ? 1
                                                                       : placement == 3 ? 2
                                                                                        : 0));
    static const unsigned speeds[] = {7200, 10000, 15000};
    if (d->bSpeed >= SAS_SPEED_7200 && d->bSpeed <= SAS_SPEED_15000)
        instance.addProperty("DriveRotationalSpeed",
                             static_cast<unsigned int>(speeds[d->bSpeed - SAS_SPEED_7200]));
    instance.addProperty("NegotiatedDataWidth", static_cast<unsigned int>(0));
    instance.addProperty("NegotiatedSpeed", static_cast<unsigned long long>(0));
    return instance;
}

}  // namespace VRK

/*
 * Publishes one physical drive as a CIM device and lets a client blink its LED. The path, the path
 * check and the instance keys all build on the same device key. Both getInstance and invokeMethod
 * look the drive up anew in the controller's data, so a drive that has gone is noticed at the
 * call. Which properties appear depends on what the drive and its controller support.
 */
#include "VRK_KADiskDrive.h"

#include <vector>

#include "KelvoArrayController.h"
#include "KelvoArrayDriveStatus.h"
#include "KelvoArrayIdentify.h"
#include "KelvoArrayNames.h"

namespace VRK {

namespace {
const char notFound[] =
    "getInstance,findPhysicalDiskInVector could not find drive based on serial # or location";
const char identifyNotFound[] =
    "invokeMethod,findPhysicalDiskInVector could not find drive based on serial # or location";

// Narrows enum and int values to the uint16 type the CIM properties are given; values outside 0 to
// 65535 would wrap.
unsigned short u16(int value) { return static_cast<unsigned short>(value); }
}  // namespace

VRK_KADiskDrive::VRK_KADiskDrive(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                 KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller)
    : DriveInstance(logger, nameSpace, kelvoarray::DiskDriveClass, controllerNumber, disk, controller) {}

CmpiCpp::CmpiObjectPath VRK_KADiskDrive::getPath() { return drivePath(deviceKey(true)); }

// Must use the same key as getPath; if the two differed, a drive's own path could be ruled out.
bool VRK_KADiskDrive::mayHavePath(const CmpiCpp::CmpiObjectPath& path) const {
    return keyMayBe(path, _className, "DeviceID", deviceKey(true));
}

CmpiCpp::CmpiInstance VRK_KADiskDrive::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayPhysicalDisk d = driveOrFail(notFound);
    addDriveKeys(instance, deviceKey(true));
    instance.addProperty("Name", _serialNumber);
    instance.addProperty("ElementName", pathsToUserStr(d.getPaths(), d.getBay()));
    // Preset because the result of the call below is not checked: if it stores nothing, unknown is
    // published.
    EncryptionPDStatusEnum encryption = KA_PD_ENCRYPTION_UNKNOWN;
    d.getEncryptionStatus(encryption);
    instance.addProperty("EncryptionStatus", u16(encryption));
    instance.addProperty("IsSanitizeEraseSupported", d.checkSanitizeEraseSupported());
    // The three erase methods are published only for a drive that can sanitize; for others the
    // properties are absent, not false.
    if (d.checkSanitizeEraseSupported()) {
        instance.addProperty("IsCryptoScrambleEraseSupported", d.checkCryptoScrambleEraseSupported());
        instance.addProperty("IsBlockEraseSupported", d.checkBlockEraseSupported());
        instance.addProperty("IsOverWriteEraseSupported", d.checkOverWriteEraseSupported());
    }
    // Read once and used twice, so the drive status and the carrier properties further down follow
    // the same answer.
    const bool carrierCheck = _controller->getSupportsKelvoCarrierAuthentication();
    kelvoarray::diskDriveStatus(d.getStatus(), d.getSupportsGasGauge(), carrierCheck).addTo(instance);
    instance.addProperty("EnabledDefault", u16(2));
    instance.addProperty("EnabledState", u16(5));
    instance.addProperty("RequestedState", u16(12));
    const unsigned long long powerOnHours = d.getTotalPowerOnHours();
    // A drive with a gas gauge reports its hours as SSDTotalPowerOnHours, along with its wear
    // data; any other drive uses TotalPowerOnHours. An instance has one of the two, not both.
    if (d.getSupportsGasGauge()) {
        instance.addProperty("SSDTotalPowerOnHours", powerOnHours);
        instance.addProperty(
            "SSDPercentageEnduranceUsed",
            static_cast<unsigned long long>(static_cast<long long>(d.getPercentEnduranceUsed())));
        instance.addProperty("SSDLifeRemaining",
                             static_cast<unsigned long long>(static_cast<long long>(d.getLifeRemaining())));
        instance.addProperty("SSDWearStatus", u16(d.getSSDWearStatus()));
    } else {
        instance.addProperty("TotalPowerOnHours", powerOnHours);
    }
    instance.addProperty("DriveConfiguration", u16(d.getConfiguration()));
    instance.addProperty("DriveHasMNPData", d.hasMNPData());
    instance.addProperty("DriveInterface", u16(d.getInterface()));
    instance.addProperty("DrivePlacement", u16(d.getPlacement()));
    instance.addProperty("DriveRotationalSpeed", static_cast<unsigned int>(d.getDriveRotationalSpeed()));
    instance.addProperty("NegotiatedDataWidth", static_cast<unsigned int>(d.getNegotiatedWidth()));
    instance.addProperty("NegotiatedSpeed", static_cast<unsigned long long>(d.getNegotiatedSpeed()));
    if (carrierCheck) {
        const KelvoArrayPhysicalDiskAuthStatusEnum auth = d.getKelvoCarrierAuthStatus();
        instance.addProperty("KelvoDriveCarrierAuthStatus", u16(auth));
        // The extra text goes with the OTHER status alone, which says nothing specific by itself.
        if (auth == KA_CARRIER_AUTH_OTHER)
            instance.addProperty("OtherKelvoDriveCarrierAuthStatus",
                                 KelvoArrayPhysicalDisk::getKelvoCarrierOtherAuthStatus());
    }
    return instance;
}

// Checks the method name, then the duration, then the drive, and blinks the LED only when all
// three hold. Failures come back as return codes, not as exceptions.
unsigned int VRK_KADiskDrive::invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& args) {
    if (!kelvoarray::isIdentify(method)) return 17;
    try {
        unsigned int duration = 0;
        if (!kelvoarray::identifyDuration(args, duration)) return 17;
        KelvoArrayPhysicalDisk disk;
        // The status thrown here is caught by the catch-all below, so the caller gets 17; the
        // error log line is what records the missing drive.
        if (!findDrive(disk)) {
            _logger.error("%s", identifyNotFound);
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, identifyNotFound);
        }
        // The controller call takes a list, so the one drive is wrapped in a vector. A negative
        // result becomes 2; zero or more counts as success and becomes 0.
        return _controller->identifyPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>{disk}, duration) < 0
                   ? 2
                   : 0;
    } catch (...) {
        _logger.warn(":invokeMethod Identify, failed to extract Duration arg");
        return 17;
    }
}

}  // namespace VRK

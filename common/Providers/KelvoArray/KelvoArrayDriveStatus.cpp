#include "KelvoArrayDriveStatus.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {
namespace kelvoarray {

namespace {

const char* const degraded = "Physical Disk is degraded.";
const char* const unknownExtended = "Physical Disk has unknown extended status.";

DriveStatus make(unsigned short health, std::vector<int> status, std::vector<std::string> texts) {
    DriveStatus s;
    s.healthState = health;
    s.operationalStatus = std::move(status);
    s.descriptions = std::move(texts);
    return s;
}

// The rows both tables share; false for a status they do not share.
bool sharedRow(int status, DriveStatus& out) {
    switch (status) {
        case 4:
            out = make(25, {6, 32771},
                       {"Physical Disk has failed.", "Physical Disk has had a failure on all of its paths."});
            return true;
        case 32773:
            out = make(5, {2, 32773},
                       {"Physical Disk is operating properly", "Physical Disk data is being rebuilt."});
            return true;
        case 1:
            out = make(5, {2}, {"Physical Disk is operating properly"});
            return true;
        case 2:
            out = make(10, {5}, {"Physical Disk is predicted to fail."});
            return true;
        case 3:
            out = make(25, {6}, {"Physical Disk has failed."});
            return true;
        default:
            return false;
    }
}

// The second description of the degraded rows 32768 to 32772.
const char* degradedText(int status) {
    switch (status) {
        case 32768:
            return "Physical Disk has secure erase queued.";
        case 32769:
            return "Physical Disk has secure erase in progress.";
        case 32770:
            return "Physical Disk has completed secure erase.";
        case 32771:
            return "Physical Disk has had a failure on one of its paths.";
        default:
            return unknownExtended;
    }
}

}  // namespace

void DriveStatus::addTo(CmpiCpp::CmpiInstance& instance) const {
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("HealthState", healthState);
    instance.addProperty("OperationalStatus", uint16Array(broker, operationalStatus));
    instance.addProperty("StatusDescriptions", stringArray(broker, descriptions));
}

DriveStatus diskDriveStatus(int status, bool gasGauge, bool carrierCheck) {
    DriveStatus s;
    if (status >= 32768 && status <= 32772) return make(10, {3, status}, {degraded, degradedText(status)});
    if (status == 32774 && gasGauge)
        return make(10, {5, 32774},
                    {"Physical Disk is predicted to fail.", "A Solid State wear out has occurred."});
    if (status == 32775 && carrierCheck)
        return make(10, {3, 32775},
                    {"Physical Disk has Degraded.",
                     "The physical drive was not able to be authenticated and could not be validated."});
    if (sharedRow(status, s)) return s;
    return make(0, {0}, {"Physical Disk Unknown"});
}

DriveStatus storageExtentStatus(int status) {
    DriveStatus s;
    if (sharedRow(status, s)) return s;
    if (status < 32768) return make(0, {0}, {"Physical Disk Unknown"});
    return make(10, {3, static_cast<uint16_t>(status)}, {degraded, degradedText(status)});
}

}  // namespace kelvoarray
}  // namespace VRK

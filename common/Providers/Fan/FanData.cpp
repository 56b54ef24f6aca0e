/*
 * Turns what a fan's data object reports into the texts, keys and status values that the fan
 * classes publish. The readers replace a failed read with an empty name, a null location or an
 * unknown type, so callers get no error code. The display text is built on those readers, while
 * keys come only from the class name and a number and never touch the data object. Nothing is
 * stored between calls.
 */
#include "FanData.h"

#include "FrameworkNames.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {
namespace fan {

std::string nameOf(FanMRADataObject& data) {
    std::string name;
    // A failed call may leave text behind, so it is dropped. The display text then begins with "
    // at ".
    if (data.getFanName(name) != 0) name.clear();
    return name;
}

physloc_t locationOf(FanMRADataObject& data) {
    physloc_t location = BMC_physloc_NULL;
    if (data.getPhysLoc(location) != 0) location = BMC_physloc_NULL;
    return location;
}

std::string placeOf(FanMRADataObject& data) { return VRKPhysloc::physlocToHWLocation(locationOf(data)); }

std::string displayText(FanMRADataObject& data) { return nameOf(data) + " at " + placeOf(data); }

std::string positionText(const physloc_t& location) {
    // One character more than the maximum length, for the terminator.
    char text[BMC_PHYSLOC_STR_MAX + 1];
    BMC_physloc_to_str(location, text);
    return text;
}

std::string uniqueID(const std::string& className, int number) {
    // The null location is passed on purpose: with the fan's real one the key would change when
    // the fan is removed.
    return VRKPhysloc::physlocToUniqueID(className, BMC_physloc_NULL, number);
}

CmpiCpp::CmpiObjectPath devicePath(const std::string& nameSpace, const std::string& className, int number) {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(nameSpace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", uniqueID(className, number));
    return path;
}

// Must stay in step with devicePath: if a key differs, the instance no longer matches its own
// path.
void addDeviceKeys(CmpiCpp::CmpiInstance& instance, const std::string& className, int number) {
    instance.addProperty("DeviceID", uniqueID(className, number));
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
}

StatusText statusText(int status) {
    switch (status) {
        case FAN_STATUS_OK:
            return {2, "Fan is operating properly", 5, "OK"};
        case FAN_STATUS_DEGRADED:
            return {3, "Fan is degraded", 10, "Degraded"};
        case FAN_STATUS_FAILED:
            return {6, "Fan has failed", 20, "Error"};
        default:
            // Any code not listed above lands here, with 0 for both numbers.
            return {0, "Fan status is unknown", 0, "Unknown"};
    }
}

CoolingTarget coolingTargetOf(FanMRADataObject& data) {
    fanTypeEnum type = static_cast<fanTypeEnum>(0);
    // A failed read gives the same result as a type without a case below.
    if (data.getFanType(type) != 0) return {0, "Unknown. "};
    switch (type) {
        case FAN_TYPE_PROCESSOR:
            return {22, "Processor. "};
        case FAN_TYPE_CHASSIS:
            return {11, "Chassis. "};
        case FAN_TYPE_POWER_SUPPLY_BAYS:
            return {9, "Power Supply Bays. "};
        case FAN_TYPE_MEMORY_BOARD:
            return {6, "Memory Board. "};
        case FAN_TYPE_SOFTWARE_DEFINED:
            return {31, "Software Defined. "};
        default:
            return {0, "Unknown. "};
    }
}

}  // namespace fan
}  // namespace VRK

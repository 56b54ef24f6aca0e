// What the classes of one fan read of its data object, in the forms they
// publish: every call reads the data library anew, so the texts follow the
// fan while it is removed and returned.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "FanMRA.h"
#include "vorbmc.h"

namespace VRK {
namespace fan {

// The fan's name, empty when it cannot be read.
std::string nameOf(FanMRADataObject& data);
// The fan's location tuple, BMC_physloc_NULL when it cannot be read.
physloc_t locationOf(FanMRADataObject& data);
// The readable location text of the fan ("CabinetFan=3", ...).
std::string placeOf(FanMRADataObject& data);
// The fan's name, " at ", and its place.
std::string displayText(FanMRADataObject& data);
// The text form of a tuple (BMC_physloc_to_str).
std::string positionText(const physloc_t& location);
// "QZX:" + class + ":" + number: a key that does not change while the fan
// is removed and returned.
std::string uniqueID(const std::string& className, int number);

// The path of a fan's logical device (VRK_Fan, VRK_FanSpeedSensor): the
// class, the computer system and the unique id as keys.
CmpiCpp::CmpiObjectPath devicePath(const std::string& nameSpace, const std::string& className, int number);
// The same keys as the instance's first properties.
void addDeviceKeys(CmpiCpp::CmpiInstance& instance, const std::string& className, int number);

// How a fan's stored status reads in the fan's and the module's instances.
struct StatusText {
    unsigned short operational;  // OperationalStatus
    const char* description;     // StatusDescriptions
    unsigned short health;       // HealthState
    const char* status;          // Status
};
StatusText statusText(int status);

// What the fan cools, by getFanType.
struct CoolingTarget {
    unsigned short fanType;  // FanType
    const char* text;        // in the Description
};
CoolingTarget coolingTargetOf(FanMRADataObject& data);

}  // namespace fan
}  // namespace VRK

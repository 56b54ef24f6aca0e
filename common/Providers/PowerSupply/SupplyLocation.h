// Where a power supply sits, as every class of one supply names it: on an
// Mk9 server the data library's location text T ("QZX:<class>:T",
// "PowerSupplySlot=T"), elsewhere (or when the text cannot be read) the
// location tuple (the physical-location service's identifier and text).
#pragma once

#include <string>

#include "PowerSupplyMRA.h"
#include "vorbmc.h"

namespace VRK {
namespace power {

// Whether the server is an Mk9 server; set once by the instance factory
// before it makes the first element.
void setMk9Server(bool mk9);
bool isMk9Server();

struct SupplyLocation {
    bool isText = false;
    std::string text;                    // T, for a text location
    physloc_t tuple = BMC_physloc_NULL;  // for a tuple location (null when unreadable)

    // "QZX:" + class + ":" + T, or the physical-location identifier.
    std::string identifier(const std::string& className, int index) const;
    // "PowerSupplySlot=" + T, or the physical-location text.
    std::string words() const;
};

// Read anew at every call.
SupplyLocation locationOf(PowerSupplyMRADataObject& data);

// The text form of a tuple (BMC_physloc_to_str).
std::string tupleText(const physloc_t& tuple);

// The supply's name (empty when it cannot be read) + " at " + the location words.
std::string nameAt(PowerSupplyMRADataObject& data, const SupplyLocation& where);
// The supply's name, empty when it cannot be read.
std::string supplyName(PowerSupplyMRADataObject& data);

}  // namespace power
}  // namespace VRK

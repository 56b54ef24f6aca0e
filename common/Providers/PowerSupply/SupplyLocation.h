// Where a power supply sits, as every class of one supply names it: on an
// Mk9 server the data library's location text T ("QZX:<class>:T",
// "PowerSupplySlot=T"), elsewhere (or when the text cannot be read) the
// location tuple (the physical-location service's identifier and text).
// Two supplies that read one location (two empty texts, say) would share
// every key, so the identifier of a supply whose location an earlier supply
// reads too ends in "-Supply<its number>".
#pragma once

#include <string>
#include <vector>

#include "PowerSupplyMRA.h"
#include "vorbmc.h"

namespace VRK {
namespace power {

// Whether the server is an Mk9 server; set once by the instance factory
// before it makes the first element.
void setMk9Server(bool mk9);
bool isMk9Server();

// The supplies of the plug-in in the data library's order (supply n is
// entry n - 1), whose locations a supply's identifier is compared with.
// The instance factory empties the list when it starts and adds each
// supply before it makes the supply's elements.
void clearSupplies();
void addSupply(const PowerSupplyMRADataObject& data);

struct SupplyLocation {
    bool isText = false;
    std::string text;                    // T, for a text location
    physloc_t tuple = BMC_physloc_NULL;  // for a tuple location (null when unreadable)

    // "QZX:" + class + ":" + T, or the physical-location identifier; with
    // "-Supply<index>" after it when a supply before `index` reads this
    // location too.
    std::string identifier(const std::string& className, int index) const;
    // The same text, or the same tuple (other than the null one, whose
    // identifier is the supply's number).
    bool sameAs(const SupplyLocation& other) const;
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

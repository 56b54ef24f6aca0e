#include "SupplyLocation.h"

#include <atomic>

#include "VRKPhysloc.h"

namespace VRK {
namespace power {

namespace {
std::atomic<bool> mk9{false};
}

void setMk9Server(bool value) { mk9 = value; }
bool isMk9Server() { return mk9; }

std::string SupplyLocation::identifier(const std::string& className, int index) const {
    if (isText) return "QZX:" + className + ":" + text;
    return VRKPhysloc::physlocToUniqueID(className, tuple, index);
}

std::string SupplyLocation::words() const {
    return isText ? "PowerSupplySlot=" + text : VRKPhysloc::physlocToHWLocation(tuple);
}

SupplyLocation locationOf(PowerSupplyMRADataObject& data) {
    SupplyLocation where;
    if (isMk9Server() && data.getPhysLoc(where.text) == 0) {
        where.isText = true;
        return where;
    }
    where.text.clear();
    physloc_t tuple = BMC_physloc_NULL;
    if (data.getPhysLoc(tuple) == 0) where.tuple = tuple;
    return where;
}

std::string tupleText(const physloc_t& tuple) {
    char text[BMC_PHYSLOC_STR_MAX + 1];
    BMC_physloc_to_str(tuple, text);
    return text;
}

std::string supplyName(PowerSupplyMRADataObject& data) {
    std::string name;
    if (data.getPowerSupplyName(name) != 0) name.clear();
    return name;
}

std::string nameAt(PowerSupplyMRADataObject& data, const SupplyLocation& where) {
    return supplyName(data) + " at " + where.words();
}

}  // namespace power
}  // namespace VRK

/*
 * Turns the location a supply reports into the identifier, words and name its instances show.
 * locationOf tries the text first on an Mk9 server and otherwise reads the tuple. identifier
 * compares that location with the ones read from earlier entries of a shared, mutex-guarded list,
 * so those supplies must have been added, in order, before it is called.
 */
#include "SupplyLocation.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "VRKPhysloc.h"

namespace VRK {
namespace power {

namespace {
std::atomic<bool> mk9{false};

std::mutex suppliesMutex;
std::vector<PowerSupplyMRADataObject> supplies;

// Copies of the data objects of the supplies before `index`, each read
// anew by the caller.
std::vector<PowerSupplyMRADataObject> suppliesBefore(int index) {
    std::lock_guard<std::mutex> lock(suppliesMutex);
    // index counts from 1: index 3 copies entries 0 and 1, and index 1 or less copies none. min
    // keeps the range inside a shorter list.
    const std::size_t count = index > 1 ? std::min(supplies.size(), static_cast<std::size_t>(index - 1)) : 0;
    return std::vector<PowerSupplyMRADataObject>(supplies.begin(), supplies.begin() + count);
}

bool isNull(const physloc_t& tuple) { return std::memcmp(&tuple, &BMC_physloc_NULL, sizeof tuple) == 0; }
}  // namespace

void setMk9Server(bool value) { mk9 = value; }
bool isMk9Server() { return mk9; }

void clearSupplies() {
    std::lock_guard<std::mutex> lock(suppliesMutex);
    supplies.clear();
}

void addSupply(const PowerSupplyMRADataObject& data) {
    std::lock_guard<std::mutex> lock(suppliesMutex);
    supplies.push_back(data);
}

bool SupplyLocation::sameAs(const SupplyLocation& other) const {
    if (isText != other.isText) return false;
    if (isText) return text == other.text;
    return !isNull(tuple) && std::memcmp(&tuple, &other.tuple, sizeof tuple) == 0;
}

std::string SupplyLocation::identifier(const std::string& className, int index) const {
    std::string id =
        isText ? "QZX:" + className + ":" + text : VRKPhysloc::physlocToUniqueID(className, tuple, index);
    // With texts A, B, A the third supply gets "-Supply3" and the first two stay plain. The loop
    // works on copies, so the mutex is not held while locations are read.
    for (PowerSupplyMRADataObject& earlier : suppliesBefore(index))
        if (sameAs(locationOf(earlier))) return id + "-Supply" + std::to_string(index);
    return id;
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
    // A failed read leaves the null tuple in the result, whatever the call did to the local one.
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

#include "SupplyMember.h"

#include <cstring>

#include "CmpiCpp.h"
#include "VRKEVFilters.h"
#include "VRK_PowerSupply.h"

namespace VRK {

namespace {
const std::size_t romBits = 16;
}

SupplyMember::SupplyMember(Logger& logger, const std::string& nameSpace, const std::string& className,
                           CmpiManagedInstance* member, CmpiManagedInstance* collection)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Member", member, "Collection", collection),
      _member(member) {}

VRK_PowerSupply* SupplyMember::supply() const { return dynamic_cast<VRK_PowerSupply*>(_member); }

CmpiCpp::CmpiInstance SupplyMember::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    VRK_PowerSupply* member = supply();
    instance.addProperty("Included", member ? member->included() : true);
    return instance;
}

bool SupplyMember::modifyIncluded(const CmpiCpp::CmpiInstance& request, const char** properties,
                                  DataStore* store, std::vector<bool>& romFlags) {
    _logger.info("::modifyInstance() start");
    if (properties && !properties[0]) return false;
    if (properties && std::strcmp(properties[0], "Included") != 0)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only \"Included\" can be modified");
    VRK_PowerSupply* member = supply();
    if (!member) return false;
    const CmpiCpp::CmpiData value = request.getProperty("Included");
    if (value.getType() != CMPI_boolean || value.isNull() || value.isArray())
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "\"Included\" must be boolean");
    const bool included = value;
    if (included == member->included()) return false;
    member->setIncluded(included);
    const int bit = member->filterBit();
    if (power::hasRomBit(romFlags, bit)) {
        _logger.info("Saving modified value to %d in EV for index %d", included ? 1 : 0, bit);
        romFlags[static_cast<std::size_t>(bit)] = included;
        const int rc = VRKEVFilters::setPSEVFilter(romFlags);
        if (rc != 0) _logger.info("setPSEVfilter failed with %d", rc);
    }
    const std::string key = member->getPath().str();
    if (store && store->exists(key) && !store->storeBool(key, included))
        _logger.error("could not store \"Included\" for %s", key.c_str());
    return true;
}

namespace power {

bool hasRomBit(const std::vector<bool>& romFlags, int bit) {
    return romFlags.size() == romBits && bit >= 0 && bit < static_cast<int>(romBits);
}

void reconcile(Logger& logger, DataStore& store, std::vector<bool>& romFlags, VRK_PowerSupply& supply) {
    const std::string key = supply.getPath().str();
    const int bit = supply.filterBit();
    if (store.exists(key)) {
        if (!hasRomBit(romFlags, bit)) return;
        const bool stored = store.fetchBool(key);
        const bool rom = romFlags[static_cast<std::size_t>(bit)];
        if (rom == stored) return;
        logger.info("EV index %d value %d is different than file key %s value %d", bit, rom ? 1 : 0,
                    key.c_str(), stored ? 1 : 0);
        romFlags[static_cast<std::size_t>(bit)] = stored;
        logger.info("Setting initial EV for filter");
        const int rc = VRKEVFilters::setPSEVFilter(romFlags);
        if (rc != 0) logger.info("Initial set EV for filter failed with %d", rc);
        return;
    }
    logger.info("store key for %s...", key.c_str());
    if (hasRomBit(romFlags, bit)) {
        store.storeBool(key, romFlags[static_cast<std::size_t>(bit)]);
        logger.info("store value for index %d from EVs", bit);
    } else {
        store.storeBool(key, true);
        logger.info("index too large, assume included");
    }
}

}  // namespace power
}  // namespace VRK

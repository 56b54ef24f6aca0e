#include "SupplyMember.h"

#include "VRKEVFilters.h"

namespace VRK {

namespace {
const InclusionRom rom{16, VRKEVFilters::setPSEVFilter, "setPSEVfilter"};
}

SupplyMember::SupplyMember(Logger& logger, const std::string& nameSpace, const std::string& className,
                           CmpiManagedInstance* member, CmpiManagedInstance* collection)
    : InclusionMembership(logger, nameSpace, className, "Member", member, "Collection", collection,
                          dynamic_cast<VRK_PowerSupply*>(member), rom, &VRK_PowerSupply::filterBit, false) {}

namespace power {

bool hasRomBit(const std::vector<bool>& romFlags, int bit) { return filterHolds(romFlags, rom.flags, bit); }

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

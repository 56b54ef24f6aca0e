/*
 * Keeps an element's "Included" flag in two places, a data store entry under a key and one
 * position in a list of flags written through InclusionRom. The store has the last word:
 * reconcileInclusion() takes the flag only when the store has no entry yet, and otherwise corrects
 * the flag from the store. For a client's change, inclusionNamed() and requestedInclusion() check
 * the request, and keepInclusion() writes the store before the flags. A failed write of the flags
 * is logged and not reported to the caller.
 */
#include "InclusionChange.h"

#include <cstring>

#include "VRKUtil.h"

namespace VRK {

// The size must match exactly, so a list of unexpected length is not used at all. With 8 flags,
// index 7 is held and index 8 is not.
bool filterHolds(const std::vector<bool>& filter, std::size_t flags, int index) {
    return filter.size() == flags && index >= 0 && static_cast<std::size_t>(index) < flags;
}

void readInclusionFilter(int (*read)(std::vector<bool>*), std::vector<bool>& filter, Logger& logger) {
    const int rc = read(&filter);
    if (rc != 0) {
        logger.info("Getting EV for filter failed with %d", rc);
        // An empty list makes filterHolds() false, so after a failed read the other functions work
        // with the store alone.
        filter.clear();
        return;
    }
    logger.info("Getting EV for filter worked size = %d", static_cast<int>(filter.size()));
    for (std::size_t i = 0; i < filter.size(); ++i)
        logger.info("EV filter value [%d] = %d", static_cast<int>(i), filter[i] ? 1 : 0);
}

void reconcileInclusion(const std::string& key, int index, Logger& logger, DataStore& store,
                        std::vector<bool>& filter, const InclusionRom& rom) {
    const bool held = filterHolds(filter, rom.flags, index);
    if (!store.exists(key)) {
        logger.info("store key for %s...", key.c_str());
        if (held) {
            store.storeBool(key, filter[static_cast<std::size_t>(index)]);
            logger.info("store value for index %d from EVs", index);
        } else {
            // Without a usable flag the element starts as included, and this becomes the stored
            // value for later runs.
            store.storeBool(key, true);
            logger.info("index too large, assume included");
        }
        return;
    }
    if (!held) return;
    const bool stored = store.fetchBool(key);
    const bool inRom = filter[static_cast<std::size_t>(index)];
    if (inRom == stored) return;
    logger.info("EV index %d value %d is different than file key %s value %d", index, inRom ? 1 : 0,
                key.c_str(), stored ? 1 : 0);
    // Only this position changes, but the whole list is written, so the other flags must hold
    // their current values. Stored false against a flag of true, for example, sets the flag to
    // false.
    filter[static_cast<std::size_t>(index)] = stored;
    logger.info("Setting initial EV for filter");
    const int rc = rom.write(filter);
    if (rc != 0) logger.info("Initial set EV for filter failed with %d", rc);
}

bool inclusionNamed(const char** properties, Logger& logger) {
    // No list means no restriction, so "Included" is meant too; a list without names asks for no
    // change and gives false.
    if (!properties) {
        logger.info("property list is NULL");
        return true;
    }
    logger.info("property list is NOT NULL");
    if (!properties[0]) return false;
    if (std::strcmp(properties[0], "Included") != 0)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only \"Included\" can be modified");
    return true;
}

bool requestedInclusion(const CmpiCpp::CmpiInstance& modified, Logger& logger) {
    CmpiCpp::CmpiData value;
    try {
        value = modified.getProperty("Included");
    } catch (const CmpiCpp::CmpiStatus&) {
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "\"Included\" is missing");
    }
    // The null test is needed besides the type test, since a value can be of boolean type and
    // still carry none.
    if (value.getType() != CMPI_boolean || value.isNull() || value.isArray()) {
        logger.info("data type is not boolean.  throw CmpiStatus error!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "\"Included\" must be boolean");
    }
    return static_cast<bool>(value);
}

void keepInclusion(bool included, const std::string& key, int index, Logger& logger,
                   const InclusionCopies& copies) {
    // The store first: a change it cannot take changes nothing, and the
    // client is told.
    if (!copies.store) {
        if (copies.warnWithoutStore) logger.warn("datastore not open, modify not persistent");
    } else if (!copies.store->storeBool(key, included)) {
        logger.error("could not store \"Included\" for %s", key.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "the change of \"Included\" could not be stored");
    }
    // A reference to the caller's list, so the change below is seen by later calls that use the
    // same list.
    std::vector<bool>& filter = copies.filter;
    // With no usable flag the change ends here and still counts as done.
    if (!filterHolds(filter, copies.rom.flags, index)) return;
    logger.info("Saving modified value to %d in EV for index %d", included ? 1 : 0, index);
    filter[static_cast<std::size_t>(index)] = included;
    const int rc = copies.rom.write(filter);
    // Not thrown, because a store that is present already has the new value, and
    // reconcileInclusion() on freshly read flags will bring them into line.
    if (rc != 0) logger.info("%s failed with %d", copies.rom.writerName, rc);
}

CmpiManagedInstance* visibleInstanceAt(CmpiManagedInstanceCollection& instances,
                                       const CmpiCpp::CmpiObjectPath& path) {
    // The lookup uses this machine's host name, whatever host the client's path carries; the path
    // itself is const, hence the copy.
    CmpiCpp::CmpiObjectPath local = path;
    local.setHost(VRKUtil::getHostName());
    CmpiManagedInstance* found = instances.getManagedInstance(local);
    // Null stands for both an unknown and an invisible instance, so a caller cannot tell them
    // apart.
    return found && found->visible() ? found : nullptr;
}

void refuseOtherClass(const char* membershipClass, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiInstance& instance) {
    const CmpiCpp::CmpiName name(membershipClass);
    // Both the path and the instance must name the class; a match of only one is refused.
    if (instance.getClassName() == name && path.getClassName() == name) return;
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED,
                              std::string("only \"Included\" of ") + membershipClass + " can be modified");
}

}  // namespace VRK

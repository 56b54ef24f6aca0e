#include "VRK_MPMemberOfCollection.h"

#include <cstring>

#include "VRKEVFilters.h"
#include "VRK_MPCollection.h"
#include "VRK_ManagementProcessor.h"

namespace VRK {

namespace {
const std::size_t romFlags = 8;
}

bool hasRomFlag(const std::vector<bool>& evFilter, int index) {
    return evFilter.size() == romFlags && index >= 0 && index < static_cast<int>(romFlags);
}

VRK_MPMemberOfCollection::VRK_MPMemberOfCollection(Logger& logger, const std::string& nameSpace,
                                                   VRK_MPCollection* collection,
                                                   VRK_ManagementProcessor* member)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_MPMemberOfCollection", "Collection", collection,
                                  "Member", member,
                                  AssociationLog::Construction | AssociationLog::PathAndInstance),
      _member(member) {}

CmpiCpp::CmpiInstance VRK_MPMemberOfCollection::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    instance.addProperty("Included", _member ? _member->included() : true);
    return instance;
}

CmpiCpp::CmpiObjectPath VRK_MPMemberOfCollection::modifyInstance(const CmpiCpp::CmpiInstance& instance,
                                                                 const char** properties, DataStore* store,
                                                                 std::vector<bool>& evFilter, bool& changed) {
    _logger.info("::modifyInstance() start");
    changed = false;
    // A list naming nothing asks for no change.
    if (properties && !properties[0]) return firstEnd().path();
    if (properties && std::strcmp(properties[0], "Included") != 0)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only \"Included\" can be modified");
    if (!_member) return firstEnd().path();
    CmpiCpp::CmpiData value;
    try {
        value = instance.getProperty("Included");
    } catch (const CmpiCpp::CmpiStatus&) {
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "\"Included\" is missing");
    }
    if (value.getType() != CMPI_boolean || value.isNull() || value.isArray())
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "\"Included\" must be boolean");
    const bool included = value;
    if (included == _member->included()) return firstEnd().path();

    // The data store is written first: when it cannot take the change,
    // neither the ROM flag nor the member changes, and the client is told.
    const std::string key = _member->getPath().str();
    if (store && store->exists(key) && !store->storeBool(key, included)) {
        _logger.error("could not store \"Included\" for %s", key.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "the change of \"Included\" could not be stored");
    }
    const int index = _member->getIndex();
    if (hasRomFlag(evFilter, index)) {
        _logger.info("Saving modified value to %d in EV for index %d", included ? 1 : 0, index);
        evFilter[static_cast<std::size_t>(index)] = included;
        const int rc = VRKEVFilters::setMPEVFilter(evFilter);
        if (rc != 0) _logger.info("setMPEVfilter failed with %d", rc);
    }
    _member->setIncluded(included);
    changed = true;
    return firstEnd().path();
}

void VRK_MPMemberOfCollection::reconcile(DataStore& store, std::vector<bool>& evFilter) {
    const std::string key = _member->getPath().str();
    const int index = _member->getIndex();
    if (!store.exists(key)) {
        _logger.info("store key for %s...", key.c_str());
        if (hasRomFlag(evFilter, index)) {
            store.storeBool(key, evFilter[static_cast<std::size_t>(index)]);
            _logger.info("store value for index %d from EVs", index);
        } else {
            store.storeBool(key, true);
            _logger.info("index too large, assume included");
        }
        return;
    }
    if (!hasRomFlag(evFilter, index)) return;
    const bool stored = store.fetchBool(key);
    const bool rom = evFilter[static_cast<std::size_t>(index)];
    if (rom == stored) return;
    _logger.info("EV index %d value %d is different than file key %s value %d", index, rom ? 1 : 0,
                 key.c_str(), stored ? 1 : 0);
    evFilter[static_cast<std::size_t>(index)] = stored;
    _logger.info("Setting initial EV for filter");
    const int rc = VRKEVFilters::setMPEVFilter(evFilter);
    if (rc != 0) _logger.info("Initial set EV for filter failed with %d", rc);
}

}  // namespace VRK

#include "VRK_FCHBAFCPortGroupSystemSpecific.h"

#include "LocalPath.h"
#include "RequestedInclusion.h"
#include "VRKEVFilters.h"
#include "VRK_FCHBAFCPort.h"

namespace VRK {

namespace {
const std::size_t filterFlags = 256;
}  // namespace

bool fcFilterHolds(const std::vector<bool>& filter, int index) {
    return filter.size() == filterFlags && index >= 0 && index < static_cast<int>(filterFlags);
}

VRK_FCHBAFCPortGroupSystemSpecific::VRK_FCHBAFCPortGroupSystemSpecific(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       CmpiManagedInstance* collection,
                                                                       VRK_FCHBAFCPort* member)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_FCHBAFCPortGroupSystemSpecific", "Collection",
                                  collection, "Member", member),
      _member(member) {}

CmpiCpp::CmpiInstance VRK_FCHBAFCPortGroupSystemSpecific::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    instance.addProperty("Included", _member ? _member->included() : true);
    return instance;
}

CmpiCpp::CmpiObjectPath VRK_FCHBAFCPortGroupSystemSpecific::modifyInstance(
    const CmpiCpp::CmpiInstance& modified, const char** properties, DataStore* store,
    std::vector<bool>& filter, bool& changed) {
    _logger.info("::modifyInstance() start");
    changed = false;
    const std::optional<bool> requested = requestedInclusion(modified, properties, _logger);
    // A list that names nothing asks for no change.
    if (!requested) return firstEnd().path();
    if (!_member) return CmpiCpp::makeCmpiObjectPath(localBroker());
    const bool included = *requested;
    if (included != _member->included()) {
        _member->setIncluded(included);
        changed = true;
        _logger.info("Change in property _included detected...");
        const int index = _member->getFilterIndex();
        if (fcFilterHolds(filter, index)) {
            _logger.info("Saving modified value to %d in EV for index %d", included ? 1 : 0, index);
            filter[static_cast<std::size_t>(index)] = included;
            const int rc = VRKEVFilters::setFcEVFilter(filter);
            if (rc != 0) _logger.info("setFcEVfilter failed with %d", rc);
        }
        const std::string key = _member->getPath().str();
        if (!store)
            _logger.warn("datastore not open, modify not persistent");
        else if (store->exists(key) && !store->storeBool(key, included))
            _logger.error("could not store \"Included\" for %s", key.c_str());
    }
    return getAssociatedPath(_member->getPath());
}

}  // namespace VRK

#include "VRK_EthernetMemberOfCollection.h"

#include "LocalPath.h"
#include "RequestedInclusion.h"
#include "VRKEVFilters.h"
#include "VRK_EthernetCollection.h"
#include "VRK_EthernetPort.h"

namespace VRK {

namespace {
const std::size_t filterFlags = 256;
}  // namespace

VRK_EthernetMemberOfCollection::VRK_EthernetMemberOfCollection(Logger& logger, const std::string& nameSpace,
                                                               CmpiManagedInstance* member,
                                                               VRK_EthernetCollection* collection)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_EthernetMemberOfCollection", "Member", member,
                                  "Collection", collection),
      _port(dynamic_cast<VRK_EthernetPort*>(member)) {}

CmpiCpp::CmpiInstance VRK_EthernetMemberOfCollection::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    instance.addProperty("Included", _port ? _port->included() : true);
    return instance;
}

CmpiCpp::CmpiObjectPath VRK_EthernetMemberOfCollection::modifyInstance(const CmpiCpp::CmpiInstance& modified,
                                                                       const char** properties,
                                                                       DataStore* store,
                                                                       std::vector<bool>& filter,
                                                                       bool& changed) {
    _logger.info("::modifyInstance() start");
    changed = false;
    const std::optional<bool> requested = requestedInclusion(modified, properties, _logger);
    // A list that names nothing asks for no change.
    if (!requested) return secondEnd().path();
    if (!_port) return CmpiCpp::makeCmpiObjectPath(localBroker());
    const bool included = *requested;
    if (included != _port->included()) {
        _port->setIncluded(included);
        changed = true;
        _logger.info("Change in property _included detected...");
        const int index = _port->getFilterIndex();
        if (filter.size() == filterFlags && index >= 0 && index < static_cast<int>(filterFlags)) {
            _logger.info("Saving modified value to %d in EV for index %d", included ? 1 : 0, index);
            filter[static_cast<std::size_t>(index)] = included;
            const int rc = VRKEVFilters::setEthEVFilter(filter);
            if (rc != 0) _logger.info("setEthEVfilter failed with %d", rc);
        }
        const std::string key = _port->getPath().str();
        if (!store)
            _logger.warn("datastore not open, modify not persistent");
        else if (store->exists(key) && !store->storeBool(key, included))
            _logger.error("could not store \"Included\" for %s", key.c_str());
    }
    return getAssociatedPath(_port->getPath());
}

}  // namespace VRK

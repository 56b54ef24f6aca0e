/*
 * Presents all Ethernet ports as one CIM instance whose group status is folded from the ports.
 * Callers reset the status and then pass the instances one by one to manageDynamic, which picks
 * out the ports and lets updateWorstEthernetPort combine them. Stored "Included" flags have to be
 * loaded by updateStatusFilter before the first manageDynamic call, because that call ends the
 * first state for good.
 */
#include "VRK_EthernetCollection.h"

#include "CimArrays.h"
#include "InstancesOf.h"
#include "LocalPath.h"
#include "VRK_EthernetPort.h"

namespace VRK {

namespace {
const std::string className("VRK_EthernetCollection");
const std::string caption("Ethernet Adapter Collection");
}  // namespace

VRK_EthernetCollection::VRK_EthernetCollection(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":" + className);
    _logger.info("cxtor()");
}

VRK_EthernetCollection::~VRK_EthernetCollection() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_EthernetCollection::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_EthernetCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    // The number stays 1, so the key is "QZX:VRK_EthernetCollection-1". getInstance builds the
    // same text for its InstanceID property, and the two must stay equal.
    path.addKey("InstanceID", "QZX:" + className + "-" + std::to_string(_instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_EthernetCollection::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("InstanceID", "QZX:" + className + "-" + std::to_string(_instanceNumber));
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    // Only Degraded, Error and OK are reported as they are; any other status goes out as code 0
    // with the text "Unknown".
    int code = 0;
    std::string text = "Unknown";
    if (_status == OPSTATUS_DEGRADED || _status == OPSTATUS_ERROR || _status == OPSTATUS_OK) {
        code = _status;
        text = opstatusToString(_status);
    }
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {code}));
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, {text}));
    instance.addProperty("Description", "This is a collection of all Ethernet Ports.");
    return instance;
}

int VRK_EthernetCollection::updateWorstEthernetPort(int current, int update) {
    _logger.info("updateWorstEthernetPort Begin: current %d, update %d", current, update);
    // Starting from OK, the updates Degraded, Error, OK give Degraded, Error, Error. An update
    // that is none of the three leaves the current status alone.
    int result = current;
    if (update == OPSTATUS_DEGRADED) {
        if (current == OPSTATUS_OK) result = OPSTATUS_DEGRADED;
    } else if (update == OPSTATUS_ERROR) {
        result = OPSTATUS_ERROR;
    } else if (update == OPSTATUS_OK) {
        _logger.info("updated is statusOK");
    }
    _logger.info("updateWorstEthernetPort End: current %d, update %d", current, update);
    return result;
}

void VRK_EthernetCollection::manageDynamic(CmpiManagedInstance* instance, bool changed) {
    _logger.info("manageDynamic()");
    // The mark is only ever set here, never cleared, so a later call with false does not lose it.
    // It stays until clearPolicyChanged is called.
    if (changed) _policyChanged = true;
    int s = _status;
    if (auto* port = dynamic_cast<VRK_EthernetPort*>(instance)) {
        _logger.info("ethPort found: current collection status: %d: ethport->_included is: %d", s,
                     port->included() ? 1 : 0);
        // A hidden or excluded port leaves s as it was, so its errors do not reach the group
        // status.
        if (port->visible() && port->included()) s = updateWorstEthernetPort(s, port->currentStatus());
        _logger.info("new Ethernet collection status: %d", s);
    }
    if (s != static_cast<int>(_status) && !_firstState)
        _logger.info("send Ethernet collection state change indication");
    // Any instance ends the first state, not only a port. From then on updateStatusFilter returns
    // without loading flags.
    _firstState = false;
    _status = static_cast<operationalStatus>(s);
}

void VRK_EthernetCollection::updateStatusFilter(CmpiManagedInstanceCollection* instances, DataStore* store) {
    _logger.info("updateStatusFilter Start");
    // Without a data store the ports keep the flags they have, and the first state is not touched.
    if (!store) {
        _logger.warn("DataStore not open, update not persistent");
        return;
    }
    if (!_firstState) return;
    _logger.info("firstState is True");
    for (VRK_EthernetPort* port : instancesOf<VRK_EthernetPort>(*instances)) {
        _logger.info("updateStatusFilter: ethPort found in collection...");
        if (!port->visible()) continue;
        // The port's path text is the storage key. A port without an entry keeps its present flag,
        // so a change in how paths are written would orphan the stored flags.
        const std::string key = port->getPath().str();
        if (store->exists(key)) port->setIncluded(store->fetchBool(key));
    }
}

}  // namespace VRK

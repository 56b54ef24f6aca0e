#include "VRK_FCHBAGroupSystemSpecificCollection.h"

#include "CimArrays.h"
#include "InstancesOf.h"
#include "LocalPath.h"
#include "VRK_FCHBAFCPort.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAGroupSystemSpecificCollection";
const char caption[] = "FC HBA Consolidated Status";
}  // namespace

VRK_FCHBAGroupSystemSpecificCollection::VRK_FCHBAGroupSystemSpecificCollection(Logger& logger,
                                                                               const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_FCHBAGroupSystemSpecificCollection::~VRK_FCHBAGroupSystemSpecificCollection() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FCHBAGroupSystemSpecificCollection::getClassName() {
    return CmpiCpp::CmpiName(className);
}

CmpiCpp::CmpiObjectPath VRK_FCHBAGroupSystemSpecificCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", std::string("QZX:") + className);
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAGroupSystemSpecificCollection::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", "Consolidated status for QZE FC HBAs");
    instance.addProperty("ElementName", caption);
    instance.addProperty("InstanceID", std::string("QZX:") + className);
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {static_cast<int>(_status)}));
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, {opstatusToString(_status)}));
    return instance;
}

void VRK_FCHBAGroupSystemSpecificCollection::resetStatus() { _status = OPSTATUS_OK; }

void VRK_FCHBAGroupSystemSpecificCollection::manageDynamic(CmpiManagedInstance* instance, bool policyChange) {
    _logger.info("manageDynamic()");
    if (policyChange) _policyChanged = true;
    operationalStatus worst = _status;
    if (auto* port = dynamic_cast<VRK_FCHBAFCPort*>(instance)) {
        if (port->included()) {
            std::string text;
            worst = updateWorst(worst, static_cast<operationalStatus>(port->getOperationalStatus(text)));
        }
    }
    _firstState = false;
    _status = worst;
}

void VRK_FCHBAGroupSystemSpecificCollection::recompute(CmpiManagedInstanceCollection& instances,
                                                       bool policyChange) {
    const bool first = _firstState;
    const operationalStatus before = _status;
    resetStatus();
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(instances))
        manageDynamic(instance, policyChange);
    // Each fold starts from OK, so only its result tells a change: a
    // status that stays stopped is no news at every pass.
    if (!first && _status != before) _logger.info("send FCHBA collection state change indication");
}

void VRK_FCHBAGroupSystemSpecificCollection::updateStatusFilter(CmpiManagedInstanceCollection& instances,
                                                                DataStore* store) {
    _logger.info("updateStatusFilter Start");
    if (!store) {
        _logger.warn("DataStore not open, update not persistent");
        return;
    }
    if (!_firstState) return;
    _logger.info("firstState is True");
    for (VRK_FCHBAFCPort* port : instancesOf<VRK_FCHBAFCPort>(instances)) {
        _logger.info("updateStatusFilter: fcPort found in collection...");
        const std::string key = port->getPath().str();
        if (store->exists(key)) port->setIncluded(store->fetchBool(key));
    }
}

}  // namespace VRK

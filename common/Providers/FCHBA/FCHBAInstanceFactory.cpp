// The instance factory of the Fibre Channel HBA provider: every adapter the
// data library reads, with its controller, package, product, location,
// identities, port group and ports, in a fixed order; then the ports'
// inclusion flags settled between the data store and the ROM filter, and the
// first consolidated status.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "DataStoreBatch.h"
#include "FcHbaMRA.h"
#include "InclusionChange.h"
#include "PluginGlobals.h"
#include "VRKFCHBAProvider.h"
#include "VRKUtil.h"
#include "VRK_FCHBAComputerSystem.h"
#include "VRK_FCHBAComputerSystemFCPort.h"
#include "VRK_FCHBAComputerSystemLogicalPortGroup.h"
#include "VRK_FCHBAComputerSystemPortController.h"
#include "VRK_FCHBAComputerSystemSCSIProtocolController.h"
#include "VRK_FCHBAComputerSystemSoftwareIdentityDrv.h"
#include "VRK_FCHBAConcreteIdentity.h"
#include "VRK_FCHBAFCPort.h"
#include "VRK_FCHBAFCPortFCPortStatistics.h"
#include "VRK_FCHBAFCPortGroupSystemSpecific.h"
#include "VRK_FCHBAFCPortLogicalPortGroup.h"
#include "VRK_FCHBAFCPortSCSIProtocolEndpoint.h"
#include "VRK_FCHBAFCPortStatistics.h"
#include "VRK_FCHBAFirmwareIdentityBIOS.h"
#include "VRK_FCHBAFirmwareIdentityFW.h"
#include "VRK_FCHBAGroupHostedCollection.h"
#include "VRK_FCHBAGroupSystemSpecificCollection.h"
#include "VRK_FCHBALocation.h"
#include "VRK_FCHBALogicalPortGroup.h"
#include "VRK_FCHBAPhysicalElementLocation.h"
#include "VRK_FCHBAPhysicalPackage.h"
#include "VRK_FCHBAPhysicalPackagePortController.h"
#include "VRK_FCHBAPortController.h"
#include "VRK_FCHBAPortControllerFCPort.h"
#include "VRK_FCHBAPortControllerFirmwareIdentityBIOS.h"
#include "VRK_FCHBAPortControllerFirmwareIdentityFW.h"
#include "VRK_FCHBAPortControllerPCIDevice.h"
#include "VRK_FCHBAProduct.h"
#include "VRK_FCHBAProductPhysicalComponent.h"
#include "VRK_FCHBASCSIProtocolController.h"
#include "VRK_FCHBASCSIProtocolControllerFCPort.h"
#include "VRK_FCHBASCSIProtocolEndpoint.h"
#include "VRK_FCHBASoftwareIdentityDrv.h"
#include "VRK_FCHBASoftwareIdentityDrvPortController.h"
#include "VRK_FCHBASystemPackaging.h"
#include "VRK_FCHBASystemServiceAccessPoint.h"

namespace VRK {

namespace {

// Adds an instance to the collection (which owns it from then on) and
// hands it back.
template <class T>
T* add(CmpiManagedInstanceCollection& collection, T* instance) {
    collection.createInstance(instance);
    return instance;
}

}  // namespace

void VRKFCHBAProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string& ns = plugin::nameSpace;
    auto* system = add(_collection, new VRK_FCHBAComputerSystem(_logger, ns));

    FcHbaMRA reader(_logger);
    FcHbaAdapterStatusEnum status = FC_HBA_ADAPTER_OK;
    std::unique_ptr<FcHbaAdapter> adapter(reader.getFirstData(status));
    if (status != FC_HBA_ADAPTER_OK) _logger.error("FcHbaMRA returned status: %d", static_cast<int>(status));

    VRK_FCHBAGroupSystemSpecificCollection* collection = nullptr;
    std::map<std::string, VRK_FCHBALogicalPortGroup*> groups;  // by node name
    std::set<std::pair<std::string, int>> numbered;            // node names with the numbers given
    std::vector<VRK_FCHBAFCPort*> ports;
    std::string previousSerial = " ";
    int number = 1;
    while (adapter) {
        if (!collection) {
            collection = add(_collection, new VRK_FCHBAGroupSystemSpecificCollection(_logger, ns));
            add(_collection, new VRK_FCHBAGroupHostedCollection(_logger, ns, collection,
                                                                VRKUtil::getComputerSystemPath()));
            add(_collection,
                new VRK_FCHBAConcreteIdentity(_logger, ns, VRKUtil::getComputerSystemPath(), system));
        }
        const std::string serial = adapter->getSerialNumber();
        if (serial != previousSerial) number = 1;
        previousSerial = serial;
        FcHbaAdapter* a = adapter.get();
        const std::string node = a->nodeWWNtoString();
        // The keys of an adapter's objects are its node name and number: an
        // adapter of a node name an earlier one has (two whose attributes
        // could not be read have the name of zeros) takes a number of its own.
        while (!numbered.emplace(node, number).second) {
            _logger.info("an earlier adapter of node name %s has number %d; adapter %s takes the next",
                         node.c_str(), number, a->getName().c_str());
            ++number;
        }

        VRK_FCHBAPortController* controller = _buildAdapterInstances(a, number, system);
        _buildIdentityInstances(a, controller, number, system);
        // One group per node name: the ports of a node name seen before join
        // its group.
        auto group = groups.find(node);
        if (group == groups.end()) group = groups.emplace(node, _buildLogicalPortGroup(a, system)).first;
        for (unsigned int k = 0; k < a->ports.size(); ++k)
            ports.push_back(_buildPortInstances(a, k, number, system, controller, group->second, collection));

        _adapters.push_back(std::move(adapter));
        ++number;
        adapter.reset(reader.getNextData(a, status));
        if (status != FC_HBA_ADAPTER_OK)
            _logger.error("FcHbaMRA returned status: %d", static_cast<int>(status));
    }

    if (collection) system->setPorts(ports);
    if (_dataStore) {
        // The ports seen for the first time are stored in one write.
        DataStoreBatch batch(*_dataStore);
        for (VRK_FCHBAFCPort* port : ports)
            reconcileInclusion(port->getPath().str(), port->getFilterIndex(), _logger, batch, _evFilter,
                               VRK_FCHBAFCPortGroupSystemSpecific::rom);
    }
    if (collection) {
        collection->updateStatusFilter(_collection, _dataStore.get());
        collection->recompute(_collection, false);
    }
}

VRK_FCHBAPortController* VRKFCHBAProvider::_buildAdapterInstances(FcHbaAdapter* adapter, int number,
                                                                  VRK_FCHBAComputerSystem* system) {
    const std::string& ns = plugin::nameSpace;
    auto* controller = add(_collection, new VRK_FCHBAPortController(_logger, ns, number, adapter));
    add(_collection, new VRK_FCHBAComputerSystemPortController(_logger, ns, system, controller));
    pcidev_t pci{};
    if (adapter->getPCIInfo(pci) == 0)
        add(_collection,
            new VRK_FCHBAPortControllerPCIDevice(
                _logger, ns,
                VRKUtil::getPCIDevicePath(static_cast<int>(pci.segment), static_cast<int>(pci.bus),
                                          static_cast<int>(pci.device), static_cast<int>(pci.function)),
                controller));
    auto* package = add(_collection, new VRK_FCHBAPhysicalPackage(_logger, ns, number, adapter));
    add(_collection, new VRK_FCHBAPhysicalPackagePortController(_logger, ns, controller, package));
    add(_collection, new VRK_FCHBASystemPackaging(_logger, ns, system, package));
    auto* product = add(_collection, new VRK_FCHBAProduct(_logger, ns, number, adapter));
    add(_collection, new VRK_FCHBAProductPhysicalComponent(_logger, ns, product, package));
    auto* location = add(_collection, new VRK_FCHBALocation(_logger, ns, number, adapter));
    add(_collection, new VRK_FCHBAPhysicalElementLocation(_logger, ns, location, package));
    return controller;
}

void VRKFCHBAProvider::_buildIdentityInstances(FcHbaAdapter* adapter, VRK_FCHBAPortController* controller,
                                               int number, VRK_FCHBAComputerSystem* system) {
    const std::string& ns = plugin::nameSpace;
    auto* driver = add(_collection, new VRK_FCHBASoftwareIdentityDrv(_logger, ns, number, adapter));
    add(_collection, new VRK_FCHBASoftwareIdentityDrvPortController(_logger, ns, controller, driver));
    add(_collection, new VRK_FCHBAComputerSystemSoftwareIdentityDrv(_logger, ns, driver, system));
    auto* firmware = add(_collection, new VRK_FCHBAFirmwareIdentityFW(_logger, ns, number, adapter));
    add(_collection, new VRK_FCHBAPortControllerFirmwareIdentityFW(_logger, ns, controller, firmware));
    auto* rom = add(_collection, new VRK_FCHBAFirmwareIdentityBIOS(_logger, ns, number, adapter));
    add(_collection, new VRK_FCHBAPortControllerFirmwareIdentityBIOS(_logger, ns, controller, rom));
}

VRK_FCHBALogicalPortGroup* VRKFCHBAProvider::_buildLogicalPortGroup(FcHbaAdapter* adapter,
                                                                    VRK_FCHBAComputerSystem* system) {
    const std::string& ns = plugin::nameSpace;
    auto* group = add(_collection, new VRK_FCHBALogicalPortGroup(_logger, ns, adapter));
    add(_collection, new VRK_FCHBAComputerSystemLogicalPortGroup(_logger, ns, system, group));
    return group;
}

VRK_FCHBAFCPort* VRKFCHBAProvider::_buildPortInstances(FcHbaAdapter* adapter, unsigned int portIndex,
                                                       int number, VRK_FCHBAComputerSystem* system,
                                                       VRK_FCHBAPortController* controller,
                                                       VRK_FCHBALogicalPortGroup* group,
                                                       VRK_FCHBAGroupSystemSpecificCollection* collection) {
    const std::string& ns = plugin::nameSpace;
    auto* port = add(_collection, new VRK_FCHBAFCPort(_logger, ns, adapter, number, portIndex));
    add(_collection, new VRK_FCHBAPortControllerFCPort(_logger, ns, port, controller));
    add(_collection, new VRK_FCHBAComputerSystemFCPort(_logger, ns, system, port));
    auto* statistics = add(_collection, new VRK_FCHBAFCPortStatistics(_logger, ns, adapter, portIndex));
    add(_collection, new VRK_FCHBAFCPortFCPortStatistics(_logger, ns, port, statistics));
    add(_collection, new VRK_FCHBAFCPortLogicalPortGroup(_logger, ns, group, port));
    add(_collection, new VRK_FCHBAFCPortGroupSystemSpecific(_logger, ns, collection, port));
    auto* scsiController =
        add(_collection, new VRK_FCHBASCSIProtocolController(_logger, ns, adapter, portIndex));
    add(_collection, new VRK_FCHBAComputerSystemSCSIProtocolController(_logger, ns, system, scsiController));
    auto* endpoint = add(_collection, new VRK_FCHBASCSIProtocolEndpoint(_logger, ns, adapter, portIndex));
    add(_collection, new VRK_FCHBASCSIProtocolControllerFCPort(_logger, ns, scsiController, port));
    add(_collection, new VRK_FCHBAFCPortSCSIProtocolEndpoint(_logger, ns, port, endpoint));
    add(_collection, new VRK_FCHBASystemServiceAccessPoint(_logger, ns, system, endpoint));
    return port;
}

}  // namespace VRK

// The Ethernet provider's instance factory: the instances of every adapter
// and port the data library reads, in their fixed order, then the port
// collection with one membership per port and each port's settled flag.
#include <algorithm>
#include <memory>

#include "InclusionChange.h"
#include "PluginGlobals.h"
#include "VRKEthernetPortProvider.h"
#include "VRKUtil.h"
#include "VRK_EthIPHostedAccessPoint.h"
#include "VRK_EthernetCollection.h"
#include "VRK_EthernetControllerLocation.h"
#include "VRK_EthernetControllerPhysicalPackageEthernetController.h"
#include "VRK_EthernetControllerPhysicalPackageEthernetControllerLocation.h"
#include "VRK_EthernetDevice.h"
#include "VRK_EthernetElementFirmwareIdentity.h"
#include "VRK_EthernetElementSoftwareIdentity.h"
#include "VRK_EthernetGroupHostedCollection.h"
#include "VRK_EthernetLANEndpoint.h"
#include "VRK_EthernetLANHostedAccessPoint.h"
#include "VRK_EthernetMemberOfCollection.h"
#include "VRK_EthernetPort.h"
#include "VRK_EthernetPortController.h"
#include "VRK_EthernetPortControllerEthernetPort.h"
#include "VRK_EthernetPortControllerFirmwareIdentity.h"
#include "VRK_EthernetPortControllerPCIDevice.h"
#include "VRK_EthernetPortControllerPhysicalPackage.h"
#include "VRK_EthernetPortControllerSoftwareIdentity.h"
#include "VRK_EthernetPortStatisticalData.h"
#include "VRK_EthernetPortToLANEndpoint.h"
#include "VRK_EthernetRemoteAccessAvailableToIPEndpoint.h"
#include "VRK_EthernetRemoteServiceAccessPoint.h"
#include "VRK_EthernetRemoteServiceHostedAccessPoint.h"
#include "VRK_EthernetStatistics.h"
#include "VRK_IPProtocolEndpoint.h"

namespace VRK {

namespace {
// Passed for each gateway access point, in place of a running number.
const int gatewayNumber = 0;
}  // namespace

// Walks the adapters one at a time and adds each object before the associations that name it,
// because those are built from its path. The helpers read the adapter, port, LAN and IP counters
// as members, so the moment each counter moves on matters.
void VRKEthernetPortProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string& ns = plugin::nameSpace;
    // Numbering starts at 1 and runs on across adapters: two adapters with two ports each give
    // adapters 1 and 2 and ports 1 to 4. The lists are emptied too, or entries of an earlier run
    // would suppress links and locations in this one.
    _adapterNumber = 1;
    _portNumber = 1;
    _lanNumber = 1;
    _ipNumber = 1;
    _ports.clear();
    _linkedPciDevices.clear();
    _locations.clear();
    const CmpiCpp::CmpiObjectPath system = VRKUtil::getComputerSystemPath();

    EthernetAdapterDataObject adapter(_logger);
    int rc = _ethMRA->getFirstData(false, adapter);
    if (rc != 0) _logger.error("failed to _ethMRA::getFirstData()");
    // 0 means that adapter holds a record. A failed first read skips the loop, leaves _ports empty
    // and so ends without a collection.
    while (rc == 0) {
        auto* controller = new VRK_EthernetPortController(_logger, ns, _adapterNumber, adapter);
        // The pointer stays in use after addInstance, here and below, so the instance must outlive
        // that call.
        addInstance(controller);
        auto* firmware = new VRK_EthernetPortControllerFirmwareIdentity(_logger, ns, _adapterNumber, adapter);
        addInstance(firmware);
        addInstance(
            new VRK_EthernetElementFirmwareIdentity(_logger, ns, controller->getPath(), firmware->getPath()));
        auto* software = new VRK_EthernetPortControllerSoftwareIdentity(_logger, ns, _adapterNumber, adapter);
        addInstance(software);
        addInstance(
            new VRK_EthernetElementSoftwareIdentity(_logger, ns, controller->getPath(), software->getPath()));
        // This may be the path of a location added for an earlier adapter; the package is linked
        // to it either way.
        const CmpiCpp::CmpiObjectPath location = _buildLocation(adapter);
        auto* package = new VRK_EthernetPortControllerPhysicalPackage(_logger, ns, _adapterNumber, adapter);
        addInstance(package);
        addInstance(new VRK_EthernetControllerPhysicalPackageEthernetControllerLocation(
            _logger, ns, package->getPath(), location));
        addInstance(new VRK_EthernetControllerPhysicalPackageEthernetController(
            _logger, ns, package->getPath(), controller->getPath()));
        const CmpiCpp::CmpiObjectPath controllerPath = controller->getPath();
        for (const EthernetPort& record : adapter.ports) _buildPort(record, adapter, controllerPath, system);

        rc = _ethMRA->getNextData(false, adapter);
        // 2 ends the loop quietly; another non-zero code ends it too, but is logged. What was
        // built up to then stays.
        if (rc != 0 && rc != 2) _logger.error("failed to _ethMRA::getNextData()");
        // Moves on after the ports are done, since _buildLocation and _buildPort use it as the
        // current adapter's number.
        ++_adapterNumber;
    }
    // Without ports there is neither a collection nor its hosting association.
    if (_ports.empty()) return;
    _buildCollection(system);
}

CmpiCpp::CmpiObjectPath VRKEthernetPortProvider::_buildLocation(const EthernetAdapterDataObject& adapter) {
    // The object is needed to work out its key, but is added only if that key is new; until then
    // the unique_ptr owns it and frees a duplicate on the early return.
    auto location =
        std::make_unique<VRK_EthernetControllerLocation>(_logger, plugin::nameSpace, _adapterNumber, adapter);
    const CmpiCpp::CmpiObjectPath path = location->getPath();
    const std::string key = path.str();
    for (const auto& [known, number] : _locations) {
        if (known != key) continue;
        // The location's key is its kind and the position text alone, so
        // two adapters there name one location: the first one's stands for
        // both.
        _logger.info("Ethernet controller %d shares the location %s with Ethernet controller %d",
                     _adapterNumber, key.c_str(), number);
        return path;
    }
    // The adapter number is kept for the log message above, which names the adapter that brought
    // the location in first.
    _locations.emplace_back(key, _adapterNumber);
    // release() hands the pointer over; the returned path was copied out before.
    addInstance(location.release());
    return path;
}

// Adds one port with its links, endpoints and statistics. The controller comes in as a path, while
// its number is read from _adapterNumber.
void VRKEthernetPortProvider::_buildPort(const EthernetPort& record, const EthernetAdapterDataObject& adapter,
                                         const CmpiCpp::CmpiObjectPath& controller,
                                         const CmpiCpp::CmpiObjectPath& system) {
    const std::string& ns = plugin::nameSpace;
    pcidev_t pci{};
    // If the PCI data can't be read, just this link is left out and the port is still built.
    if (record.getPortPciInfo(pci) == 0) {
        // Ports on one PCI function (a two-port card's one function) share
        // one link to it.
        const CmpiCpp::CmpiObjectPath device =
            VRKUtil::getPCIDevicePath(static_cast<int>(pci.segment), static_cast<int>(pci.bus),
                                      static_cast<int>(pci.device), static_cast<int>(pci.function));
        // The key joins both ends of the link, so a second port on the same controller and
        // function finds it and adds nothing, while another function gets its own link.
        const std::string key = controller.str() + " " + device.str();
        if (std::find(_linkedPciDevices.begin(), _linkedPciDevices.end(), key) == _linkedPciDevices.end()) {
            _linkedPciDevices.push_back(key);
            addInstance(new VRK_EthernetPortControllerPCIDevice(_logger, ns, controller, device));
        }
    }
    const int controllerNumber = _adapterNumber;
    auto* port = new VRK_EthernetPort(_logger, ns, _portNumber, controllerNumber, record, adapter);
    addInstance(port);
    const CmpiCpp::CmpiObjectPath portPath = port->getPath();
    addInstance(new VRK_EthernetPortControllerEthernetPort(_logger, ns, controller, portPath));
    // The order here is the port order that _buildCollection uses for its index.
    _ports.push_back(port);
    // One LAN endpoint per network address, with the IP groups inside the loop: a port with one
    // network address, two IPv4 and one IPv6 address gets one LAN endpoint and three groups. A
    // port without network addresses gets none of them.
    for (std::size_t n = 0; n < record.networkAddresses.size(); ++n) {
        auto* lan = new VRK_EthernetLANEndpoint(_logger, ns, _lanNumber++, record);
        addInstance(lan);
        addInstance(new VRK_EthernetLANHostedAccessPoint(_logger, ns, system, lan->getPath()));
        addInstance(new VRK_EthernetPortToLANEndpoint(_logger, ns, portPath, lan->getPath()));
        const std::size_t v4 = record.getIPv4Addresses().size(), v6 = record.getIPv6Addresses().size();
        for (std::size_t i = 0; i < v4; ++i) _buildAddressGroup(true, static_cast<int>(i), record, system);
        for (std::size_t i = 0; i < v6; ++i) _buildAddressGroup(false, static_cast<int>(i), record, system);
    }
    addInstance(new VRK_EthernetDevice(_logger, ns, system, portPath));
    ethStats_st stats;
    // The statistics object and its link exist only when the counters could be read at this
    // moment.
    if (record.getEthStats(stats) == 0) {
        auto* statistics = new VRK_EthernetStatistics(_logger, ns, _portNumber, controllerNumber, record);
        addInstance(statistics);
        addInstance(new VRK_EthernetPortStatisticalData(_logger, ns, portPath, statistics->getPath()));
    }
    // Raised last, because the port and its statistics carry the same number.
    ++_portNumber;
}

// index counts within one address family and picks the address in the record, while number runs on
// over all ports: for two IPv4 and one IPv6 address, the indexes are 0, 1, 0 and the numbers n,
// n+1, n+2.
void VRKEthernetPortProvider::_buildAddressGroup(bool isIPv4, int index, const EthernetPort& record,
                                                 const CmpiCpp::CmpiObjectPath& system) {
    const std::string& ns = plugin::nameSpace;
    const int number = _ipNumber++;
    auto* endpoint = new VRK_IPProtocolEndpoint(_logger, ns, isIPv4, number, index, record);
    addInstance(endpoint);
    addInstance(new VRK_EthIPHostedAccessPoint(_logger, ns, system, endpoint->getPath()));
    route_t gateway;
    // The gateway belongs to one family. With an IPv4 gateway, the IPv4 groups go on to the access
    // point and its two links, while the IPv6 groups end here with their endpoint.
    if (record.getDefaultGateway(gateway) != 0 || gateway.family != (isIPv4 ? "ipv4" : "ipv6")) return;
    auto* access = new VRK_EthernetRemoteServiceAccessPoint(_logger, ns, gatewayNumber, record);
    addInstance(access);
    addInstance(new VRK_EthernetRemoteAccessAvailableToIPEndpoint(_logger, ns, access->getPath(),
                                                                  endpoint->getPath()));
    addInstance(new VRK_EthernetRemoteServiceHostedAccessPoint(_logger, ns, system, access->getPath()));
}

// Runs after all adapters, since each membership needs a finished port and the status filter needs
// the members.
void VRKEthernetPortProvider::_buildCollection(const CmpiCpp::CmpiObjectPath& system) {
    const std::string& ns = plugin::nameSpace;
    auto* collection = new VRK_EthernetCollection(_logger, ns);
    addInstance(collection);
    addInstance(new VRK_EthernetGroupHostedCollection(_logger, ns, collection, system));
    for (std::size_t j = 0; j < _ports.size(); ++j) {
        VRK_EthernetPort* port = _ports[j];
        auto* member = new VRK_EthernetMemberOfCollection(_logger, ns, port, collection);
        addInstance(member);
        // A membership is shown or hidden together with its port.
        member->setVisible(port->visible());
        // Without a data store there is no settled flag to reconcile; the memberships exist all
        // the same. The index passed is the port's place in _ports, counted from 0, not its port
        // number.
        if (_dataStore)
            reconcileInclusion(port->getPath().str(), static_cast<int>(j), _logger, *_dataStore, _evFilter,
                               VRK_EthernetMemberOfCollection::rom);
    }
    // Comes after the loop because it is handed the whole set of instances, memberships included.
    // The store pointer may be null here.
    collection->updateStatusFilter(&_collection, _dataStore.get());
    // Goes over every instance added so far, the collection itself among them.
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection))
        collection->manageDynamic(instance, false);
}

}  // namespace VRK

/*
 * Starts the provider on demand, reads the host data it needs and passes requests, modifications
 * and periodic work on to the instances in _collection. Apart from filter calls, a request takes
 * the mutex, goes through _lazyStart and then runs its body. A start reads the address and MTU
 * lists, makes a new data library and runs the instance factory, in that order. A failed up-call
 * is logged and leaves shorter lists, while a failed factory empties the collection and its
 * exception reaches the caller.
 */
#include "VRKEthernetPortProvider.h"

#include <cstring>
#include <exception>

#include "AutoMutex.h"
#include "InclusionChange.h"
#include "LocalPath.h"
#include "PluginGlobals.h"
#include "VRKEVFilters.h"
#include "VRKUtil.h"
#include "VRK_EthernetCollection.h"
#include "VRK_EthernetMemberOfCollection.h"

namespace VRK {

namespace {

const char memberClass[] = "VRK_EthernetMemberOfCollection";
const char ipEndpointClass[] = "VRK_IPProtocolEndpoint";

// A uint8 or uint16 property as a number (hosts give "PrefixLength" either way).
uint16_t smallNumber(const CmpiCpp::CmpiData& value) {
    // A prefix length of 64 that arrives as uint8 is widened to 64; every other type goes through
    // the unsigned short conversion, which 4096 needs because it does not fit in eight bits.
    if (value.getType() == CMPI_uint8) return static_cast<unsigned char>(value);
    return static_cast<unsigned short>(value);
}

}  // namespace

VRKEthernetPortProvider::VRKEthernetPortProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _logger.info("cxtor()");
    _heartBeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    // The guard is taken before readInclusionFilter uses the filter functions below. A result
    // other than 0 is only logged, and construction goes on.
    const int rc = _evFilters.emplace().result();
    if (rc != 0) _logger.info("Init EV for filter failed with %d", rc);
    _logger.info("calling makeDataStore...");
    _dataStore.reset(makeDataStore(plugin::providerName));
    _logger.info("Getting EV");
    readInclusionFilter(VRKEVFilters::getEthEVFilter, _evFilter, _logger);
    _physloc.emplace(VRKPhysloc::PHYSLOC_ALL);
}

VRKEthernetPortProvider::~VRKEthernetPortProvider() { _logger.info("dxtor() unloading provider"); }

void VRKEthernetPortProvider::addInstance(CmpiManagedInstance* instance) {
    _collection.createInstance(instance);
}

void VRKEthernetPortProvider::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                                    const char* operation, const RequestBody& body) {
    // Filter calls are answered before the mutex is taken, so they neither wait for a running
    // request nor cause a start.
    if (isFilterCall(operation)) {
        body();  // nothing to start for them
        return;
    }
    _logger.info("%s()", operation);
    AutoMutex lock(&_mutex);
    _lazyStart(context);
    // A getInstance on an IP endpoint reads both address lists again before its body runs; other
    // operations use the lists as they stand. It must follow _lazyStart and stay under the mutex,
    // since the lists are shared.
    if (std::strcmp(operation, "getInstance") == 0 &&
        path.getClassName() == CmpiCpp::CmpiName(ipEndpointClass))
        _doUpcalls_for_ipData(context, _logger);
    body();
}

void VRKEthernetPortProvider::_lazyStart(const CmpiCpp::CmpiContext& context) {
    // A non-empty collection is the only sign that the start is done, so whatever empties it makes
    // the next request start again.
    if (_collection.size() > 0) return;
    _logger.info("Upcalls not yet Done; Collection does not exist: Invoking Upcall routine...");
    _doUpcalls_for_ipData(context, _logger);
    _doUpcalls_for_pciData(context, _logger);
    // The old data library is destroyed before the factory call makes its successor. With the next
    // line alone, both would exist for a moment, because reset evaluates its argument first.
    _ethMRA.reset();
    _ethMRA.reset(ethernetMRAFactory(_logger));
    try {
        _cmpiManagedInstanceFactory();
    } catch (...) {
        // Nothing half-made stays: the next request starts again.
        _logger.error("the instance factory failed; the provider is not started");
        // The instances read the data library's records, so they have to go before _ethMRA is
        // released. The empty collection is also what lets the next _lazyStart try again.
        _collection.clear();
        _ethMRA.reset();
        throw;
    }
}

void VRKEthernetPortProvider::_doUpcalls_for_ipData(const CmpiCpp::CmpiContext& context, Logger& logger) {
    logger.info("_doUpcalls_for_ipData");
    // Both lists are emptied before the up-call, so addresses the host has dropped disappear and
    // repeated reads add no duplicates. If the up-call fails at once, the lists stay empty.
    _ipv4Addr.clear();
    _ipv6Addr.clear();
    logger.info("Upcall to VMware_KernelIPProtocolEndpoint class");
    try {
        CmpiCpp::CmpiMBService service(localBroker(), logger);
        CmpiCpp::CmpiEnumeration e = service.enumInstances(
            context,
            CmpiCpp::makeCmpiObjectPath(localBroker(), "root/cimv2", "VMware_KernelIPProtocolEndpoint"),
            nullptr);
        while (e.hasNext()) {
            const CmpiCpp::CmpiInstance instance = e.getNext();
            // One instance that cannot be read is skipped; the others are kept.
            try {
                const std::string name = instance.getProperty("Name").str();
                logger.info("try: upcall done, Name is %s", name.c_str());
                const uint16_t type = smallNumber(instance.getProperty("ProtocolIFType"));
                logger.info("upcall done, ProtocolIFType is %d", type);
                // The type selects the list: 4096 is read as IPv4 with a subnet mask, 4097 as IPv6
                // with a prefix length. An instance of another type is passed over without an
                // entry.
                if (type == 4096) {
                    ipv4alias_t alias;
                    alias.name = name;
                    alias.addr.subnetMask = instance.getProperty("SubnetMask").str();
                    logger.info("try: upcall done, SubnetMask is %s", alias.addr.subnetMask.c_str());
                    alias.addr.address = instance.getProperty("IPv4Address").str();
                    logger.info("try: upcall done, IPv4Address is %s", alias.addr.address.c_str());
                    logger.info("Adding new ipv4Alias to global _ipv4Addr.....");
                    // The entry is added only after its last property has been read, so an
                    // exception on the way leaves no half-filled alias in the list.
                    _ipv4Addr.push_back(alias);
                } else if (type == 4097) {
                    ipv6alias_t alias;
                    alias.name = name;
                    alias.addr.address = instance.getProperty("IPv6Address").str();
                    logger.info("try: upcall done, IPv6Address is %s", alias.addr.address.c_str());
                    alias.addr.prefixLength = smallNumber(instance.getProperty("PrefixLength"));
                    logger.info("upcall done, PrefixLength is %d", alias.addr.prefixLength);
                    logger.info("Adding new ipv6Alias to global _ipv6Addr.....");
                    _ipv6Addr.push_back(alias);
                }
            } catch (const CmpiCpp::CmpiStatus& status) {
                logger.info("catch: VMware_KernelIPProtocolEndpoint instance skipped: %s",
                            status.str().c_str());
            }
        }
    } catch (...) {
        // Errors from the enumeration itself, and exceptions other than CmpiStatus from a single
        // instance, end the loop here. Entries read up to then are kept and the caller continues.
        logger.info("catch: VMware_KernelIPProtocolEndpoint Upcall failed");
    }
}

void VRKEthernetPortProvider::_doUpcalls_for_pciData(const CmpiCpp::CmpiContext& context, Logger& logger) {
    logger.info("_doUpcalls_for_pciData");
    _ethdata.clear();
    logger.info("Upcall to CIM_EthernetPort class");
    try {
        CmpiCpp::CmpiMBService service(localBroker(), logger);
        CmpiCpp::CmpiEnumeration e = service.enumInstances(
            context, CmpiCpp::makeCmpiObjectPath(localBroker(), "root/cimv2", "CIM_EthernetPort"), nullptr);
        while (e.hasNext()) {
            const CmpiCpp::CmpiInstance instance = e.getNext();
            try {
                ethport_t port;
                port.name = instance.getProperty("ElementName").str();
                logger.info("try: upcall done, Element Name is %s", port.name.c_str());
                port.mtu =
                    static_cast<unsigned long long>(instance.getProperty("ActiveMaximumTransmissionUnit"));
                // Only the log text is cut to the low 32 bits, to fit %d; port.mtu keeps the full
                // 64-bit value.
                logger.info("upcall done, ActiveMTU is %d", static_cast<int>(port.mtu & 0xFFFFFFFFu));
                _ethdata.push_back(port);
            } catch (const CmpiCpp::CmpiStatus& status) {
                logger.info("catch: CIM_EthernetPort instance skipped: %s", status.str().c_str());
            }
        }
    } catch (...) {
        logger.info("catch: CIM_EthernetPort Upcall failed");
    }
}

void VRKEthernetPortProvider::modifyInstance(const CmpiCpp::CmpiContext& context,
                                             const CmpiCpp::CmpiObjectPath& path,
                                             const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance()");
    AutoMutex lock(&_mutex);
    _lazyStart(context);
    // The first callback applies the change to the member with the data store and the event
    // filter. The second refolds the whole collection and passes true, which marks the policy
    // change for the worker.
    modifyMembership<VRK_EthernetMemberOfCollection, VRK_EthernetCollection>(
        _collection, _logger, memberClass, path, instance,
        [&](VRK_EthernetMemberOfCollection& member) {
            return member.modifyInstance(instance, properties, _dataStore.get(), _evFilter);
        },
        [&](VRK_EthernetCollection& collection) { _recompute(&collection, true); });
}

void VRKEthernetPortProvider::_recompute(VRK_EthernetCollection* collection, bool policyChange) {
    // Folding can only keep or worsen a status, so it has to begin again from OK. If the one port
    // in Error is excluded, for example, the group returns to OK only because of this reset.
    collection->resetStatus();
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection))
        collection->manageDynamic(instance, policyChange);
}

unsigned int VRKEthernetPortProvider::performWork(const CmpiCpp::CmpiContext& context) {
    _logger.info("VMW invokeMethod");
    {
        AutoMutex lock(&_mutex);
        _lazyStart(context);
        // Reports 1 without a worker pass when the start has produced no instances.
        if (_collection.size() == 0) return 1;
    }
    _logger.info("Upcalls are Done;Collection exists: Continue to _backgroundWorker...");
    // Called after the block above has released the mutex, because the worker takes it for its own
    // steps and must send its events without it.
    return _backgroundWorker(context);
}

void VRKEthernetPortProvider::invokeOtherMethod(const CmpiCpp::CmpiContext& context,
                                                const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName&,
                                                const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult& result) {
    _logger.info("VMW invokeMethod");
    {
        AutoMutex lock(&_mutex);
        _lazyStart(context);
    }
    // The start runs under the mutex, but the result is delivered after its release. Arguments and
    // method name are not looked at.
    result.deliver(1u);
}

}  // namespace VRK

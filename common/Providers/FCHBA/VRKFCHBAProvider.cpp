#include "VRKFCHBAProvider.h"

#include <exception>

#include "AutoMutex.h"
#include "InclusionChange.h"
#include "PluginGlobals.h"
#include "VRKEVFilters.h"
#include "VRKUtil.h"
#include "VRK_FCHBAFCPortGroupSystemSpecific.h"
#include "VRK_FCHBAGroupSystemSpecificCollection.h"

namespace VRK {

namespace {
const char memberClass[] = "VRK_FCHBAFCPortGroupSystemSpecific";
}  // namespace

VRKFCHBAProvider::VRKFCHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _logger.info("cxtor() loading provider");
    _heartBeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("calling makeDataStore...");
    _dataStore.reset(makeDataStore(plugin::providerName));
    if (!_dataStore) _logger.error("unable to open datastore");

    _logger.info("Getting EV");
    _evFilters.emplace();
    readInclusionFilter(VRKEVFilters::getFcEVFilter, _evFilter, _logger);
    _physloc.emplace(VRKPhysloc::PHYSLOC_ALL);
    try {
        _cmpiManagedInstanceFactory();
    } catch (const std::exception& e) {
        _logger.error(":_cmpiManagedInstanceFactory() has raised exception: %s", e.what());
        throw std::exception();
    }
}

VRKFCHBAProvider::~VRKFCHBAProvider() { _logger.info("dxtor() unloading provider"); }

void VRKFCHBAProvider::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                             const char* operation, const RequestBody& body) {
    if (isFilterCall(operation)) {
        body();  // they read no managed instance
        return;
    }
    AutoMutex lock(&_mutex);
    CollectionProvider::serve(context, path, operation, body);
}

void VRKFCHBAProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance()");
    AutoMutex lock(&_mutex);
    modifyMembership<VRK_FCHBAFCPortGroupSystemSpecific, VRK_FCHBAGroupSystemSpecificCollection>(
        _collection, _logger, memberClass, path, instance,
        [&](VRK_FCHBAFCPortGroupSystemSpecific& member) {
            return member.modifyInstance(instance, properties, _dataStore.get(), _evFilter);
        },
        [&](VRK_FCHBAGroupSystemSpecificCollection& collection) { collection.recompute(_collection, true); });
}

unsigned int VRKFCHBAProvider::performWork(const CmpiCpp::CmpiContext& context) {
    return _backgroundWorker(context);
}

void VRKFCHBAProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                         const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                         CmpiCpp::CmpiMethodResult& result) {
    result.deliver(1u);
}

}  // namespace VRK

#include "VRKMPLiteProvider.h"

#include <memory>

#include "AutoMutex.h"
#include "FrameworkNames.h"
#include "InclusionChange.h"
#include "PluginGlobals.h"
#include "VRKEVFilters.h"
#include "VRKUtil.h"
#include "VRK_MPCollection.h"
#include "VRK_MPComponentCS.h"
#include "VRK_MPConsolidatedStatusView.h"
#include "VRK_MPControllerMP.h"
#include "VRK_MPControllerPCIDevice.h"
#include "VRK_MPElementFirmwareIdentity.h"
#include "VRK_MPFirmware.h"
#include "VRK_MPHostedCollection.h"
#include "VRK_MPIndication.h"
#include "VRK_MPInstalledFirmwareIdentity.h"
#include "VRK_MPMemberOfCollection.h"
#include "VRK_MPScopedConsolidatedStatusView.h"
#include "VRK_ManagementController.h"
#include "VRK_ManagementProcessor.h"

namespace VRK {

namespace {
const char collectionClass[] = "VRK_MPCollection";
const char memberClass[] = "VRK_MPMemberOfCollection";
}  // namespace

VRKMPLiteProvider::VRKMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _logger.info("cxtor()");
    _heartBeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    const int rc = _evFilters.emplace().result();
    if (rc != 0) _logger.info("Init EV for filter failed with %d", rc);
    _cmpiManagedInstanceFactory();
}

VRKMPLiteProvider::~VRKMPLiteProvider() { _logger.info("dxtor()"); }

void VRKMPLiteProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string& ns = plugin::nameSpace;
    MPMRADataObject data(_logger);
    _mpMRA.reset(mpMRAFactory(_logger));
    if (!_mpMRA) {
        _logger.error("failed to create MPMRA from factory!");
        return;
    }
    try {
        std::vector<VRK_ManagementProcessor*> processors;
        int record = 1;
        int worst = 0;
        std::string worstText = "Unknown";
        int rc = _mpMRA->getFirstData(&data);
        while (rc == 0) {
            const std::string index = std::to_string(record);
            auto* mp = new VRK_ManagementProcessor(_logger, ns, data, index, _mpMRA.get());
            _collection.createInstance(mp);
            processors.push_back(mp);
            auto* controller = new VRK_ManagementController(_logger, ns, data, index, _mpMRA.get());
            _collection.createInstance(controller);
            _collection.createInstance(
                new VRK_MPControllerMP(_logger, ns, mp->getPath(), controller->getPath()));
            std::vector<MP_PCIData> functions;
            if (data.getPCIInfo(functions) == 0)
                for (const MP_PCIData& f : functions)
                    _collection.createInstance(new VRK_MPControllerPCIDevice(
                        _logger, ns, controller->getPath(),
                        VRKUtil::getPCIDevicePath(f.segment, f.bus, f.device, f.function)));
            int status = 0;
            std::string text;
            mp->getOpStatus(status, text);
            if (status > worst) {
                worst = status;
                worstText = text;
            }
            auto* firmware = new VRK_MPFirmware(_logger, ns, data, index, _mpMRA.get());
            _collection.createInstance(firmware);
            _collection.createInstance(
                new VRK_MPElementFirmwareIdentity(_logger, ns, firmware->getPath(), mp->getPath()));
            _collection.createInstance(
                new VRK_MPInstalledFirmwareIdentity(_logger, ns, firmware->getPath(), mp->getPath()));
            rc = _mpMRA->getNextData(&data);
            ++record;
        }
        if (rc != 2) _logger.error("MP MRA get data object failed!");

        const CmpiCpp::CmpiObjectPath computerSystem = VRKUtil::getComputerSystemPath();
        auto* collection = new VRK_MPCollection(_logger, ns, worst, worstText);
        _collection.createInstance(collection);
        _collection.createInstance(
            new VRK_MPHostedCollection(_logger, ns, computerSystem, collection->getPath()));

        _logger.info("calling makeDataStore for MPLiteProvider...");
        _dataStore.reset(makeDataStore(plugin::providerName));
        _logger.info("Getting EV");
        readInclusionFilter(VRKEVFilters::getMPEVFilter, _evFilter, _logger);

        for (VRK_ManagementProcessor* mp : processors) {
            _collection.createInstance(new VRK_MPComponentCS(_logger, ns, computerSystem, mp->getPath()));
            auto* member = new VRK_MPMemberOfCollection(_logger, ns, collection, mp);
            _collection.createInstance(member);
            if (_dataStore) member->reconcile(*_dataStore, _evFilter);
        }

        auto* view = new VRK_MPConsolidatedStatusView(_logger, ns, _collection);
        _collection.createInstance(view);
        _collection.createInstance(
            new VRK_MPScopedConsolidatedStatusView(_logger, ns, computerSystem, view->getPath()));

        collection->updateStatusFilter(_collection, _dataStore.get());
    } catch (...) {
        // The constructor fails: the members give back what it took.
        _logger.error("_cmpiManagedInstanceFactory failure!");
        throw;
    }
}

// ---- instance face ---------------------------------------------------------

// The collection's instance at `path` (host set to the local one); null
// when it is not held or invisible.  Throws 6 for another class there.
VRK_MPCollection* VRKMPLiteProvider::_findCollection(const CmpiCpp::CmpiObjectPath& path) {
    CmpiCpp::CmpiObjectPath local = path;
    local.setHost(VRKUtil::getHostName());
    CmpiManagedInstance* found = _collection.getManagedInstance(local);
    if (!found || !found->visible()) return nullptr;
    auto* collection = dynamic_cast<VRK_MPCollection*>(found);
    if (!collection) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    return collection;
}

void VRKMPLiteProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    if (path.getClassName() == CmpiCpp::CmpiName(collectionClass)) {
        if (VRK_MPCollection* collection = _findCollection(path)) collection->refresh(_collection, false);
    }
    CollectionProvider::getInstance(ctx, path, properties, result);
}

void VRKMPLiteProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiInstance& instance, const char** properties) {
    _logger.info("modifyInstance()");
    AutoMutex lock(_mutex);
    modifyMembership<VRK_MPMemberOfCollection, VRK_MPCollection>(
        _collection, _logger, memberClass, path, instance,
        [&](VRK_MPMemberOfCollection& member) {
            return member.modifyInstance(instance, properties, _dataStore.get(), _evFilter);
        },
        [&](VRK_MPCollection& collection) { collection.refresh(_collection, true); });
}

// ---- provider and method faces -------------------------------------------

int VRKMPLiteProvider::unloadOK(const CmpiCpp::CmpiContext&) { return CmpiCpp::CmpiProvider::OK_TO_UNLOAD; }

unsigned int VRKMPLiteProvider::performWork(const CmpiCpp::CmpiContext& ctx) {
    return _backgroundWorker(ctx);
}

void VRKMPLiteProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                          const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                          CmpiCpp::CmpiMethodResult&) {
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
}

unsigned int VRKMPLiteProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    AutoMutex lock(_workerMutex);
    _logger.info("::_backgroundWorker");
    const bool enabled = indicationsEnabled();
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection)) {
        if (auto* collection = dynamic_cast<VRK_MPCollection*>(instance)) {
            collection->refresh(_collection, false);
            VRKUtil::postStatus(_logger, ctx, collection->getInstance());
            if (enabled && collection->takePolicyChanged()) {
                _logger.info("Create state propagation filtering policy changed indication");
                VRK_MPIndication sender(_logger, plugin::nameSpace);
                sender.sendIndication(1, collection->getPath().str(), "", ctx, 0);
                _logger.info(" Done state propagation filtering policy changed indication");
            }
        } else if (auto* mp = dynamic_cast<VRK_ManagementProcessor*>(instance)) {
            mp->checkStatusEvents(enabled, ctx);
        } else if (auto* view = dynamic_cast<VRK_MPConsolidatedStatusView*>(instance)) {
            view->manageDynamic(enabled, ctx);
        }
    }
    if (_heartBeatEnabled) {
        _logger.info("Creating MPIndication object for MPHeartBeat");
        VRK_MPIndication sender(_logger, plugin::nameSpace);
        _logger.info("Done creating MPIndication object for MPHeartBeat");
        sender.sendIndication(100, "", "", ctx, 0);
    }
    return 0;
}

}  // namespace VRK

#include "VRKBaseServerProvider.h"

#include <memory>

#include "AutoMutex.h"
#include "FrameworkNames.h"
#include "MPMRA.h"
#include "PluginGlobals.h"
#include "SuiteVersion.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"
#include "VRK_BaseServerIndication.h"

namespace VRK {

VRKBaseServerProvider::VRKBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : _logger(logger), _collection(_logger) {
    VRKUtil::setBroker(broker);
    pthread_mutex_init(&_testEventMutex, nullptr);
    pthread_mutex_init(&_factoryMutex, nullptr);
    pthread_mutex_init(&_statusMutex, nullptr);
    pthread_mutex_init(&_workerMutex, nullptr);
    _heartbeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");

    // BMC access for the physical-location helper, without the PCI interface;
    // the destructor gives the reference back.
    _physlocReady = VRKPhysloc::init(VRKPhysloc::PHYSLOC_BMC) == 0;

    std::unique_ptr<MPMRA> mp(mpMRAFactory(_logger));
    if (!mp) {
        _logger.error("failed to create MPMRA from factory!");
    } else if (mp->setOSHostNameInMP(VRKUtil::getHostName()) != 0) {
        _logger.error("failed to set Host Name in MP!");
    }
    _logger.info("VRK Providers Version:%s\n", SuiteVersion);
}

VRKBaseServerProvider::~VRKBaseServerProvider() {
    _logger.info("dxtor()");
    delete _computerSystemMRA;
    if (_physlocReady) VRKPhysloc::close(VRKPhysloc::PHYSLOC_BMC);
    pthread_mutex_destroy(&_workerMutex);
    pthread_mutex_destroy(&_statusMutex);
    pthread_mutex_destroy(&_factoryMutex);
    pthread_mutex_destroy(&_testEventMutex);
}

void VRKBaseServerProvider::_fillIfEmpty(const CmpiCpp::CmpiContext& ctx) {
    AutoMutex lock(&_factoryMutex);
    if (_collection.size() == 0) _cmpiManagedInstanceFactory(&ctx);
}

// ---- instance face ---------------------------------------------------------

void VRKBaseServerProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx,
                                              const CmpiCpp::CmpiObjectPath& path,
                                              CmpiCpp::CmpiObjectPathResult& result) {
    _fillIfEmpty(ctx);
    _collection.enumInstanceNames(result, ctx, path);
}

void VRKBaseServerProvider::enumInstances(const CmpiCpp::CmpiContext& ctx,
                                          const CmpiCpp::CmpiObjectPath& path, const char** properties,
                                          CmpiCpp::CmpiInstanceResult& result) {
    _fillIfEmpty(ctx);
    if (path.getClassName() == CmpiCpp::CmpiName(ComputerSystemClassName)) {
        _deliverComputerSystem(ctx, path, properties, result, false);
        return;
    }
    _collection.enumInstances(result, ctx, path, properties);
}

void VRKBaseServerProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _fillIfEmpty(ctx);
    if (path.getClassName() == CmpiCpp::CmpiName(ComputerSystemClassName)) {
        _deliverComputerSystem(ctx, path, properties, result, true);
        return;
    }
    if (!_collection.getInstance(result, ctx, path, properties))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

// ---- provider ---------------------------------------------------------------

int VRKBaseServerProvider::unloadOK(const CmpiCpp::CmpiContext&) {
    return CmpiCpp::CmpiProvider::NEVER_UNLOAD;
}

void VRKBaseServerProvider::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) {
    if (!terminating || !_indicationsEnabled) return;
    VRK_BaseServerIndication sender(_logger, plugin::nameSpace);
    sender.send(2, "", {}, {}, ctx);
}

CmpiCpp::CmpiBroker VRKBaseServerProvider::getBroker() { return CmpiCpp::CmpiBroker(VRKUtil::getBroker()); }

// ---- association face -------------------------------------------------------

void VRKBaseServerProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const CmpiCpp::CmpiName& assocClass,
                                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                        const CmpiCpp::CmpiName& resultRole, const char** properties,
                                        CmpiCpp::CmpiInstanceResult& result) {
    _fillIfEmpty(ctx);
    _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void VRKBaseServerProvider::associatorNames(
    const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& assocClass,
    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
    CmpiCpp::CmpiObjectPathResult& result) {
    _fillIfEmpty(ctx);
    _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

void VRKBaseServerProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                       const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _fillIfEmpty(ctx);
    _collection.references(result, ctx, path, resultClass, role, properties);
}

void VRKBaseServerProvider::referenceNames(const CmpiCpp::CmpiContext& ctx,
                                           const CmpiCpp::CmpiObjectPath& path,
                                           const CmpiCpp::CmpiName& resultClass,
                                           const CmpiCpp::CmpiName& role,
                                           CmpiCpp::CmpiObjectPathResult& result) {
    _fillIfEmpty(ctx);
    _collection.referenceNames(result, ctx, path, resultClass, role);
}

// ---- indication face --------------------------------------------------------

void VRKBaseServerProvider::authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp&,
                                            const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath&,
                                            const std::string&) {
    _fillIfEmpty(ctx);
}

void VRKBaseServerProvider::mustPoll(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp&,
                                     const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath&) {
    _fillIfEmpty(ctx);
}

void VRKBaseServerProvider::activateFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp&,
                                           const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath&, bool) {
    _fillIfEmpty(ctx);
    _indicationsEnabled = true;
}

void VRKBaseServerProvider::deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp&,
                                             const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath&, bool) {
    _fillIfEmpty(ctx);
}

void VRKBaseServerProvider::enableIndications(const CmpiCpp::CmpiContext&) { _indicationsEnabled = true; }

void VRKBaseServerProvider::disableIndications(const CmpiCpp::CmpiContext&) { _indicationsEnabled = false; }

// ---- method face ------------------------------------------------------------

void VRKBaseServerProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                         const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                                         CmpiCpp::CmpiMethodResult& result) {
    if (method == CmpiCpp::CmpiName(WorkerMethodName)) {
        result.deliver(_backgroundWorker(ctx));
    } else if (method == CmpiCpp::CmpiName("PostStatus")) {
        _postStatus(inArgs, result);
    } else if (method == CmpiCpp::CmpiName("SendTestIndication")) {
        _sendTestIndication(inArgs, result);
    } else {
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    }
}

}  // namespace VRK

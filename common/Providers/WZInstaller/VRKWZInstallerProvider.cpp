#include "VRKWZInstallerProvider.h"

#include <memory>
#include <new>
#include <vector>

#include "AttachedThreads.h"
#include "CmpiManagedInstanceAssociation.h"
#include "LocalPath.h"
#include "MPMRASMIF.h"
#include "StagedLibraries.h"
#include "VRKUtil.h"
#include "VRK_LumoBlobdata.h"
#include "VRK_WZInstallationService.h"
#include "VRK_WZInstallationServiceCapabilities.h"
#include "VRK_WZInstallerConcreteJob.h"
#include "VRK_WZInstallerElementCapabilities.h"
#include "VRK_WZInstallerHostedService.h"
#include "VRK_WZInstallerIndication.h"

namespace VRK {

namespace {
const std::string providerNameSpace("root/qzx");
const std::string serviceClass("VRK_WZInstallationService");
const std::string jobClass("VRK_WZInstallerConcreteJob");

[[noreturn]] void refuse(Logger& logger, int code, const std::string& text) {
    logger.error("%s", text.c_str());
    throw CmpiCpp::CmpiStatus(code, text);
}

}  // namespace

VRKWZInstallerProvider::VRKWZInstallerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _heartbeatsEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    // Nothing a package staged before stays where the loader looks.
    wz::clearLibraryDirectory(_logger);
    _cmpiManagedInstanceFactory();
}

VRKWZInstallerProvider::~VRKWZInstallerProvider() {
    _logger.info("dxtor()");
    _threadContext.reset();
    // The jobs then go, and with them any thread still running (which holds
    // the context itself, not the wrapper).
    _collection.clear();
}

void VRKWZInstallerProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    try {
        const CmpiCpp::CmpiObjectPath computerSystem = VRKUtil::getComputerSystemPath();
        auto* service = new VRK_WZInstallationService(_logger, providerNameSpace);
        _collection.createInstance(service);
        _collection.createInstance(
            new VRK_WZInstallerHostedService(_logger, providerNameSpace, service, computerSystem));
        auto* capabilities = new VRK_WZInstallationServiceCapabilities(_logger, providerNameSpace);
        _collection.createInstance(capabilities);
        _collection.createInstance(
            new VRK_WZInstallerElementCapabilities(_logger, providerNameSpace, service, capabilities));
        MPMRASMIF mp(_logger);
        _collection.createInstance(new VRK_LumoBlobdata(_logger, providerNameSpace, mp));
    } catch (const std::bad_alloc&) {
        refuse(_logger, CMPI_RC_ERROR_SYSTEM, "_cmpiManagedInstanceFactory failed to create objects!");
    }
}

void VRKWZInstallerProvider::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                                   const char* operation, const RequestBody& body) {
    std::lock_guard<std::mutex> lock(_mutex);
    CollectionProvider::serve(context, path, operation, body);
}

void VRKWZInstallerProvider::_checkCallerPermission(const CmpiCpp::CmpiContext& context) {
    _logger.info("Getting username");
    const CMPIContext* ctx = context.toCMPI();
    CMPIStatus st{CMPI_RC_ERR_FAILED, nullptr};
    CMPIData principal{};
    if (ctx && ctx->ft && ctx->ft->getEntry) principal = ctx->ft->getEntry(ctx, "CMPIPrincipal", &st);
    if (st.rc != CMPI_RC_OK) refuse(_logger, CMPI_RC_ERR_FAILED, "Error determining caller user name.");
    const std::string user = CmpiCpp::CmpiData(principal).str();

    _logger.info("Getting user permissions");
    CmpiCpp::CmpiData answer;
    try {
        const CmpiCpp::CmpiBroker broker = localBroker();
        CmpiCpp::CmpiObjectPath path = newLocalPath("root/cimv2", "VMware_UserAuthorizationService");
        path.addKey("Name", "VMware:UserAuthorizationService");
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
        CmpiCpp::CmpiArgs out = CmpiCpp::makeCmpiArgs(broker);
        in.setArg("User", user);
        _logger.info("invoking VMware method");
        answer =
            CmpiCpp::CmpiMBService(broker, _logger).invokeMethod(context, path, "CheckPermissions", in, out);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("CIM exception validating user permissions: %s", status.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_ACCESS_DENIED);
    } catch (...) {
        _logger.error("unknown exception validating user permissions");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_ACCESS_DENIED);
    }
    _logger.info("After invoking VMware method");
    _logger.info("After invoking VMware method, methodResult type = %d; methodResult value = %s",
                 static_cast<int>(answer.getType()), answer.str().c_str());
    unsigned short value = 0;
    try {
        value = answer;
    } catch (const CmpiCpp::CmpiStatus&) {
        value = 0;
    }
    _logger.info("Result value as uint16 = %d", value);
    if (value != 5) {
        _logger.error("permission denied");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_ACCESS_DENIED);
    }
    _logger.info("Permission granted");
}

const CMPIContext* VRKWZInstallerProvider::_preparedThreadContext(const CmpiCpp::CmpiContext& context) {
    std::lock_guard<std::mutex> lock(_contextMutex);
    if (!_threadContext) {
        _logger.info("Calling prepareAttachThread");
        CMPIContext* prepared = threads::prepareThreadContext(VRKUtil::getBroker(), context.toCMPI());
        if (!prepared) refuse(_logger, CMPI_RC_ERR_FAILED, "Failed to prepare the thread context");
        _logger.info("Creating thread context");
        _threadContext = std::make_unique<CmpiCpp::CmpiContext>(prepared);
        _logger.info("Adding thread context");
        threads::markExecutiveContext(prepared);
    }
    return _threadContext->toCMPI();
}

void VRKWZInstallerProvider::invokeOtherMethod(const CmpiCpp::CmpiContext& context,
                                               const CmpiCpp::CmpiObjectPath& path,
                                               const CmpiCpp::CmpiName& method,
                                               const CmpiCpp::CmpiArgs& inArgs,
                                               CmpiCpp::CmpiMethodResult& result) {
    const std::string name = method.str();
    _logger.info("Calling invokeMethod");
    _logger.info("Calling invokeMethod with name %s:", name.c_str());
    if (name == "InstallFromURI") {
        _logger.info("In InstallFromURI code");
        _checkCallerPermission(context);
        const CMPIContext* threadContext = _preparedThreadContext(context);
        std::lock_guard<std::mutex> lock(_mutex);
        if (path.getClassName().str() != serviceClass)
            refuse(_logger, CMPI_RC_ERR_NOT_FOUND,
                   "Installation Service classname not used for installFromURI()");
        if (_jobActive) {
            _logger.error("Error only one active Job allowed.");
            result.deliver(6u);
            return;
        }
        CmpiManagedInstance* instance = _collection.getManagedInstance(localPathOf(path));
        if (!instance)
            refuse(_logger, CMPI_RC_ERR_NOT_FOUND, "Not Installation Service instance for installFromURI()");
        _logger.info("Instance is installation service for InstallFromURI");
        auto* service = dynamic_cast<VRK_WZInstallationService*>(instance);
        if (!service)
            refuse(_logger, CMPI_RC_ERR_NOT_FOUND,
                   "Installation Service instance not found for installFromURI()");
        _logger.info("Calling installation service InstallFromURI");
        std::vector<CmpiManagedInstance*> created;
        try {
            service->InstallFromURI(method, inArgs, threadContext, result, created);
        } catch (...) {
            for (CmpiManagedInstance* i : created) delete i;
            throw;
        }
        _logger.info("Adding Job instances %d:", static_cast<int>(created.size()));
        _jobActive = true;
        for (CmpiManagedInstance* i : created) _collection.createInstance(i);
        return;
    }
    if (name == "GetDetailedStatus" || name == "GetDiscoveryData" || name == "RequestStateChange") {
        _logger.info("In GetXXX code");
        _checkCallerPermission(context);
        std::lock_guard<std::mutex> lock(_mutex);
        if (path.getClassName().str() != jobClass)
            refuse(_logger, CMPI_RC_ERR_NOT_FOUND, "Installation Job classname not used for " + name);
        CmpiManagedInstance* instance = _collection.getManagedInstance(localPathOf(path));
        if (!instance) refuse(_logger, CMPI_RC_ERR_NOT_FOUND, "Not Installation Job instance for " + name);
        auto* job = dynamic_cast<VRK_WZInstallerConcreteJob*>(instance);
        if (!job) refuse(_logger, CMPI_RC_ERR_NOT_FOUND, "Installation Job instance not found for " + name);
        job->invokeMethod(method, inArgs, result);
        return;
    }
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

unsigned int VRKWZInstallerProvider::performWork(const CmpiCpp::CmpiContext& context) {
    return _backgroundWorker(context);
}

unsigned int VRKWZInstallerProvider::_backgroundWorker(const CmpiCpp::CmpiContext& context) {
    _logger.info("::_backgroundWorker");
    if (indicationsEnabled()) {
        _logger.info("Creating WZInstallerIndication object");
        VRK_WZInstallerIndication indication(_logger, providerNameSpace);
        _logger.info("Done creating WZInstallerIndication object");
        if (_heartbeatsEnabled) indication.sendIndication(100, "", context);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<CmpiCpp::CmpiObjectPath> expiredJobs, associations;
    _logger.info("Looking for expired jobs to be removed");
    bool active = false;
    for (VRK_WZInstallerConcreteJob* job : instancesOf<VRK_WZInstallerConcreteJob>(_collection)) {
        bool expired = false;
        job->manageDynamic(context, expired);
        if (expired) expiredJobs.push_back(job->getPath());
        if (job->getEndTime() == 0) active = true;
    }
    _jobActive = active;
    _logger.info("Looking for associations to jobs to be removed");
    for (auto* association : instancesOf<CmpiManagedInstanceAssociation>(_collection))
        for (const CmpiCpp::CmpiObjectPath& jobPath : expiredJobs)
            if (!association->getAssociatedPath(jobPath).empty())
                associations.push_back(association->getPath());
    _logger.info("Removing %d association instances", static_cast<int>(associations.size()));
    for (const CmpiCpp::CmpiObjectPath& p : associations) _collection.deleteInstance(p);
    _logger.info("Removing %d job instances", static_cast<int>(expiredJobs.size()));
    for (const CmpiCpp::CmpiObjectPath& p : expiredJobs) _collection.deleteInstance(p);
    return 0;
}

}  // namespace VRK

/*
 * Routes requests to the base server's own code or to the general collection provider. Reads of
 * the computer system class go through serve to _deliverComputerSystem, which adds the rolled-up
 * status; other classes go to the base class. Methods follow the same pattern, with two names
 * handled here and the rest passed on, while performWork runs the background worker that sends the
 * queued events.
 */
#include "VRKBaseServerProvider.h"

#include <memory>

#include "AutoMutex.h"
#include "FrameworkNames.h"
#include "MPMRA.h"
#include "PluginGlobals.h"
#include "SuiteVersion.h"
#include "VRKUtil.h"
#include "VRK_BaseServerIndication.h"

namespace VRK {

// Neither a missing management-processor object nor a failed host name update stops construction;
// both are only logged. The object serves this one call and is released when the constructor ends.
VRKBaseServerProvider::VRKBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    // The worker tests this stored flag on each run and does not ask for the setting again.
    _heartbeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");

    std::unique_ptr<MPMRA> mp(mpMRAFactory(_logger));
    if (!mp) {
        _logger.error("failed to create MPMRA from factory!");
    } else if (mp->setOSHostNameInMP(VRKUtil::getHostName()) != 0) {
        _logger.error("failed to set Host Name in MP!");
    }
    _logger.info("VRK Providers Version:%s\n", SuiteVersion);
}

VRKBaseServerProvider::~VRKBaseServerProvider() { _logger.info("dxtor()"); }

void VRKBaseServerProvider::fillCollection(const CmpiCpp::CmpiContext& ctx) {
    _cmpiManagedInstanceFactory(&ctx);
}

void VRKBaseServerProvider::enumInstances(const CmpiCpp::CmpiContext& ctx,
                                          const CmpiCpp::CmpiObjectPath& path, const char** properties,
                                          CmpiCpp::CmpiInstanceResult& result) {
    if (!(path.getClassName() == CmpiCpp::CmpiName(ComputerSystemClassName)))
        return CollectionProvider::enumInstances(ctx, path, properties, result);
    // The lambda captures the parameters by reference, so serve must run it before this method
    // returns.
    serve(ctx, path, "enumInstances", [&] { _deliverComputerSystem(ctx, path, properties, result, false); });
}

void VRKBaseServerProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    if (!(path.getClassName() == CmpiCpp::CmpiName(ComputerSystemClassName)))
        return CollectionProvider::getInstance(ctx, path, properties, result);
    serve(ctx, path, "getInstance", [&] { _deliverComputerSystem(ctx, path, properties, result, true); });
}

// An unload that is not a termination sends nothing.
void VRKBaseServerProvider::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) {
    if (!terminating || !indicationsEnabled()) return;
    VRK_BaseServerIndication sender(_logger, plugin::nameSpace);
    // The POST lists are passed empty, so this event does not depend on the collection having been
    // filled.
    sender.send(2, "", {}, {}, ctx);
}

// ---- method face ------------------------------------------------------------

unsigned int VRKBaseServerProvider::performWork(const CmpiCpp::CmpiContext& ctx) {
    return _backgroundWorker(ctx);
}

void VRKBaseServerProvider::invokeOtherMethod(const CmpiCpp::CmpiContext& ctx,
                                              const CmpiCpp::CmpiObjectPath& path,
                                              const CmpiCpp::CmpiName& method,
                                              const CmpiCpp::CmpiArgs& inArgs,
                                              CmpiCpp::CmpiMethodResult& result) {
    if (method == CmpiCpp::CmpiName("PostStatus"))
        _postStatus(inArgs, result);
    else if (method == CmpiCpp::CmpiName("SendTestIndication"))
        _sendTestIndication(inArgs, result);
    else
        CollectionProvider::invokeOtherMethod(ctx, path, method, inArgs, result);
}

}  // namespace VRK

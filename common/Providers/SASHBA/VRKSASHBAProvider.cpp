/*
 * Builds the provider's instances at load time and routes requests and worker passes to them.
 * Non-filter requests are served with the provider mutex held until the base class returns, while
 * performWork() leaves the locking to _backgroundWorker().
 */
#include "VRKSASHBAProvider.h"

#include <exception>

#include "AutoMutex.h"
#include "SasHbaMRA.h"
#include "VRKUtil.h"

namespace VRK {

VRKSASHBAProvider::VRKSASHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _logger.info("cxtor() loading provider");
    try {
        _cmpiManagedInstanceFactory();
    } catch (const std::exception& e) {
        _logger.error(":_cmpiManagedInstanceFactory() has raised exception: %s", e.what());
        // The caller gets a bare exception, so the original message survives only in the log line.
        // Anything not derived from std::exception passes through without that line.
        throw std::exception();
    }
}

VRKSASHBAProvider::~VRKSASHBAProvider() { _logger.info("dxtor() unloading provider"); }

VRKSASHBAProvider::Records::~Records() { FreeSasList(this); }

void VRKSASHBAProvider::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                              const char* operation, const RequestBody& body) {
    // Has to be tested before the lock is taken, or filter calls would wait for it as well.
    if (isFilterCall(operation)) {
        CollectionProvider::serve(context, path, operation, body);
        return;
    }
    AutoMutex lock(&_mutex);
    CollectionProvider::serve(context, path, operation, body);
}

unsigned int VRKSASHBAProvider::performWork(const CmpiCpp::CmpiContext& context) {
    return _backgroundWorker(context);
}

void VRKSASHBAProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                          const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                          CmpiCpp::CmpiMethodResult& result) {
    result.deliver(1u);
}

}  // namespace VRK

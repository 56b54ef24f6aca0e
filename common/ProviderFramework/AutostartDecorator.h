// Lazy start of a plug-in's provider behind its auto-start instance.
//
// Enumerations (instances and names) of the auto-start instance's class and
// a get of its path (request host taken as the local host name, in any
// namespace, as the enumerations are) are answered from the auto-start
// instance without starting anything.  Every
// other request first makes the inner provider once, through the factory,
// under the decorator's mutex; when that gives no provider (null, or the
// constructor throws) the request fails with CmpiStatus 100 "Unable to start
// provider", which is also logged, and the next request tries again.  Until
// the provider exists, unloadOK answers 1 (do not unload now) and cleanup
// does nothing; afterwards both are forwarded.
#pragma once

#include <pthread.h>

#include <atomic>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "ProviderDecorator.h"
#include "ProviderFactory.h"

namespace VRK {

class AutostartDecorator : public ProviderDecorator {
public:
    // Takes ownership of `autoStartInstance`; keeps the broker also through
    // VRKUtil::setBroker.  Makes nothing else.
    AutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                       CmpiManagedInstance* autoStartInstance, ProviderFactory factory);
    ~AutostartDecorator() override;

    // Whether the inner provider has been made.
    bool started() const { return _provider.load(std::memory_order_acquire) != nullptr; }

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;
    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                       const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;

protected:
    CmpiCpp::CmpiProvider* _inner() override;

private:
    bool _isAutoStartClass(const CmpiCpp::CmpiObjectPath& path);

    Logger _logger;
    CmpiManagedInstance* _autoStart;
    ProviderFactory _factory;
    std::atomic<CmpiCpp::CmpiProvider*> _provider;
    pthread_mutex_t _mutex;
};

}  // namespace VRK

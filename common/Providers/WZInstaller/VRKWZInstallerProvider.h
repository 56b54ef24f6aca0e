// The component installer provider: the installation service, its
// capabilities and associations, the management-processor blob, and the
// installation jobs.  Every installer method is checked against the host's
// user-authorization service first; one job runs at a time; the worker
// ("PerformWork") sends the heart beat, advances the jobs and removes
// expired ones.
#pragma once

#include <memory>
#include <mutex>

#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "Logger.h"

namespace VRK {

class VRKWZInstallerProvider : public CollectionProvider {
public:
    VRKWZInstallerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKWZInstallerProvider() override;

protected:
    // Every instance and association request holds the provider mutex.
    void serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
               const char* operation, const RequestBody& body) override;
    unsigned int performWork(const CmpiCpp::CmpiContext& context) override;
    void invokeOtherMethod(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& context);
    void _checkCallerPermission(const CmpiCpp::CmpiContext& context);
    // The context the job threads attach with, prepared once.
    const CMPIContext* _preparedThreadContext(const CmpiCpp::CmpiContext& context);

    bool _heartbeatsEnabled = false;
    bool _jobActive = false;
    std::mutex _mutex;
    std::mutex _contextMutex;
    // The prepared context, wrapped; the wrapper is the provider's, the
    // context itself stays the object manager's, which keeps it until it
    // shuts down.
    std::unique_ptr<CmpiCpp::CmpiContext> _threadContext;
};

}  // namespace VRK

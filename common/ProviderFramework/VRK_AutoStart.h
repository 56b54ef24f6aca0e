// Base of every plug-in's auto-start instance.
//
// The executive finds the plug-ins by enumerating the class VRK_AutoStart in
// "root/qzx": each plug-in (the executive aside) publishes one instance of
// its own subclass, which names the provider, the namespace in which to call
// its worker method "PerformWork", the poll interval and stagger in seconds,
// and the host name at the time the plug-in was started.  The instance is
// held by the plug-in's AutostartDecorator, which answers for it without
// starting the provider; the worker method itself is answered by the
// provider, never by this object.
#pragma once

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_AutoStart : public CmpiManagedInstance {
public:
    // Copies the logger (its source gains ":" and the class name), logs
    // "cxtor()" and keeps the current host name as the start host.
    VRK_AutoStart(Logger& logger, const std::string& nameSpace, const std::string& className,
                  const std::string& providerName, uint16_t pollInterval, uint16_t pollIntervalStagger);
    ~VRK_AutoStart() override;

    // namespace:className, host = the current host name, key ProviderName.
    CmpiCpp::CmpiObjectPath getPath() override;
    // ProviderName, WorkerMethodNameSpace, WorkerPollInterval,
    // WorkerPollIntervalStagger, ProviderStartedHostname.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    std::string _startedHost;
    std::string _className;
    std::string _providerName;
    uint16_t _pollInterval;
    uint16_t _pollIntervalStagger;
};

}  // namespace VRK

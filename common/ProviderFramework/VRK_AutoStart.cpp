/*
 * Implements the auto-start instance from settings fixed at construction. getInstance() builds on
 * getPath(), so the path and the properties come from the same members. The path takes its host
 * when it is built, while ProviderStartedHostname keeps the name read in the constructor; after a
 * host rename the two differ.
 */
#include "VRK_AutoStart.h"

#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

VRK_AutoStart::VRK_AutoStart(Logger& logger, const std::string& nameSpace, const std::string& className,
                             const std::string& providerName, uint16_t pollInterval,
                             uint16_t pollIntervalStagger)
    : _nameSpace(nameSpace),
      _logger(logger),
      _startedHost(VRKUtil::getHostName()),
      _className(className),
      _providerName(providerName),
      _pollInterval(pollInterval),
      _pollIntervalStagger(pollIntervalStagger) {
    // The source is extended before the first line is logged, so "cxtor()" already carries the
    // class name.
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

VRK_AutoStart::~VRK_AutoStart() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_AutoStart::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, _className);
    path.addKey("ProviderName", _providerName);
    return path;
}

CmpiCpp::CmpiInstance VRK_AutoStart::getInstance() {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // The provider name appears twice, as the key inside the path and as a property, and both must
    // stay equal.
    instance.addProperty("ProviderName", _providerName);
    instance.addProperty("WorkerMethodNameSpace", _nameSpace);
    instance.addProperty("WorkerPollInterval", static_cast<unsigned short>(_pollInterval));
    instance.addProperty("WorkerPollIntervalStagger", static_cast<unsigned short>(_pollIntervalStagger));
    instance.addProperty("ProviderStartedHostname", _startedHost);
    return instance;
}

CmpiCpp::CmpiName VRK_AutoStart::getClassName() { return CmpiCpp::CmpiName(_className); }

}  // namespace VRK

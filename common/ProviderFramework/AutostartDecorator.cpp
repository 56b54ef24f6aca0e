#include "AutostartDecorator.h"

#include <exception>

#include "AutoMutex.h"
#include "CmpiStatus.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

AutostartDecorator::AutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                       CmpiManagedInstance* autoStartInstance, ProviderFactory factory)
    : ProviderDecorator(broker),
      _logger(logger),
      _autoStart(autoStartInstance),
      _factory(factory),
      _provider(nullptr) {
    VRKUtil::setBroker(broker);
    pthread_mutex_init(&_mutex, nullptr);
}

AutostartDecorator::~AutostartDecorator() {
    delete _provider.load();
    delete _autoStart;
    pthread_mutex_destroy(&_mutex);
}

CmpiCpp::CmpiProvider* AutostartDecorator::_inner() {
    CmpiCpp::CmpiProvider* provider = _provider.load(std::memory_order_acquire);
    if (provider) return provider;
    AutoMutex lock(&_mutex);
    provider = _provider.load(std::memory_order_acquire);
    if (provider) return provider;
    try {
        provider = _factory(_broker, _logger);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("provider constructor failed: %s", status.str().c_str());
    } catch (const std::exception& e) {
        _logger.error("provider constructor failed: %s", e.what());
    } catch (...) {
        _logger.error("provider constructor failed: unknown exception");
    }
    if (!provider) {
        _logger.error("Unable to start provider");
        throw CmpiCpp::CmpiStatus(100, "Unable to start provider");
    }
    _provider.store(provider, std::memory_order_release);
    return provider;
}

bool AutostartDecorator::_isAutoStartClass(const CmpiCpp::CmpiObjectPath& path) {
    return path.getClassName() == _autoStart->getClassName();
}

int AutostartDecorator::unloadOK(const CmpiCpp::CmpiContext& ctx) {
    if (!started()) return CmpiCpp::CmpiProvider::DO_NOT_UNLOAD_NOW;
    return ProviderDecorator::unloadOK(ctx);
}

void AutostartDecorator::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) {
    if (!started()) return;
    ProviderDecorator::cleanup(ctx, terminating);
}

void AutostartDecorator::enumInstanceNames(const CmpiCpp::CmpiContext& ctx,
                                           const CmpiCpp::CmpiObjectPath& path,
                                           CmpiCpp::CmpiObjectPathResult& result) {
    if (!_isAutoStartClass(path)) return ProviderDecorator::enumInstanceNames(ctx, path, result);
    result.deliver(_autoStart->getPath());
}

void AutostartDecorator::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    if (!_isAutoStartClass(path)) return ProviderDecorator::enumInstances(ctx, path, properties, result);
    result.deliver(_autoStart->getInstance());
}

void AutostartDecorator::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    // As its enumerations, whatever namespace the plug-in is asked in: a
    // client reads an enumerated path in the namespace it enumerated.
    const CmpiCpp::CmpiObjectPath own = _autoStart->getPath();
    CmpiCpp::CmpiObjectPath local = localPathOf(path);
    local.setNameSpace(own.getNameSpace());
    if (local != own) return ProviderDecorator::getInstance(ctx, path, properties, result);
    result.deliver(_autoStart->getInstance());
}

}  // namespace VRK

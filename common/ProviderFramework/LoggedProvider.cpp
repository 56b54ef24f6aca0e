#include "LoggedProvider.h"

#include <exception>

#include "CmpiStatus.h"

namespace VRK {

LoggedProvider::LoggedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory)
    : ProviderDecorator(broker), _logger(logger), _provider(nullptr) {
    _logger.info("provider cxtor()");
    try {
        _provider = factory(broker, logger);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("provider cxtor exception: %s", status.str().c_str());
        throw;
    }
    _logger.info("returned from provider cxtor()");
}

LoggedProvider::~LoggedProvider() { delete _provider; }

CmpiCpp::CmpiProvider* LoggedProvider::_inner() {
    if (!_provider) throw CmpiCpp::CmpiStatus(100, "No provider");
    return _provider;
}

int LoggedProvider::unloadOK(const CmpiCpp::CmpiContext& ctx) {
    int answer = ProviderDecorator::unloadOK(ctx);
    switch (answer) {
        case CmpiCpp::CmpiProvider::OK_TO_UNLOAD:
            _logger.info("okToUnload");
            break;
        case CmpiCpp::CmpiProvider::DO_NOT_UNLOAD_NOW:
            _logger.info("doNotUnloadNow");
            break;
        case CmpiCpp::CmpiProvider::NEVER_UNLOAD:
            _logger.info("neverUnload");
            break;
        default:
            _logger.warn("unloadOK answered %d", answer);
            break;
    }
    return answer;
}

void LoggedProvider::_run(Call& call, const std::function<void(CmpiCpp::CmpiProvider*)>& body) {
    if (Logger::takes(Logger::Level::Info)) _logger.info("%s(%s)", call.operation, call.arguments().c_str());
    try {
        body(_inner());
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("%s() failed: %s", call.operation, status.str().c_str());
        throw;
    } catch (const std::exception& e) {
        _logger.error("%s() failed: %s", call.operation, e.what());
        throw;
    } catch (...) {
        _logger.error("%s() failed: unknown exception", call.operation);
        throw;
    }
    if (call.delivered >= 0)
        _logger.info("%s() returned %ld objects", call.operation, call.delivered);
    else
        _logger.info("%s() returned", call.operation);
}

}  // namespace VRK

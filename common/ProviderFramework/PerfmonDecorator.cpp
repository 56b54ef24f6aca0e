#include "PerfmonDecorator.h"

#include "CmpiStatus.h"
#include "SystemInfo.h"

namespace VRK {
namespace {

// Times one piece of work on the clock seam and logs it when it ends, also
// when it ends by an exception.
class Timing {
public:
    Timing(const Logger& logger, const char* what)
        : _logger(logger), _what(what), _start(sys::clock().nowMicroseconds()) {}
    ~Timing() {
        unsigned long long elapsed = sys::clock().nowMicroseconds() - _start;
        _logger.info("%s completed in %d.%02ds", _what, static_cast<int>(elapsed / 1000000),
                     static_cast<int>(elapsed % 1000000 / 10000));
    }

private:
    const Logger& _logger;
    const char* _what;
    unsigned long long _start;
};

}  // namespace

PerfmonDecorator::PerfmonDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory)
    : ProviderDecorator(broker), _logger(logger), _provider(nullptr) {
    _logger.appendLogSource(":perfmon");
    Timing timing(_logger, "provider cxtor");
    _provider = factory(broker, logger);
}

PerfmonDecorator::~PerfmonDecorator() { delete _provider; }

CmpiCpp::CmpiProvider* PerfmonDecorator::_inner() {
    if (!_provider) throw CmpiCpp::CmpiStatus(100, "No provider");
    return _provider;
}

void PerfmonDecorator::_run(Call& call, const std::function<void(CmpiCpp::CmpiProvider*)>& body) {
    Timing timing(_logger, call.operation);
    body(_inner());
}

}  // namespace VRK

// Outermost object of every plug-in's provider chain.  It has all four
// provider faces, so an entry point can hand out any face whatever faces the
// provider class has; a request on a face the inner provider lacks fails
// with CmpiStatus 100.  Every operation is logged with its arguments (method
// arguments with passwords hidden) and the number of objects it returned;
// failures are logged and passed on.
#pragma once

#include "Logger.h"
#include "ProviderDecorator.h"
#include "ProviderFactory.h"

namespace VRK {

class LoggedProvider : public ProviderDecorator {
public:
    // Calls `factory` at once.  A CmpiStatus from it is logged ("provider
    // cxtor exception: %s") and passed on.
    LoggedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory);
    ~LoggedProvider() override;

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

protected:
    CmpiCpp::CmpiProvider* _inner() override;
    void _run(Call& call, const std::function<void(CmpiCpp::CmpiProvider*)>& body) override;

private:
    Logger _logger;
    CmpiCpp::CmpiProvider* _provider;
};

}  // namespace VRK

// Timing decorator: logs how long every forwarded operation took ("%s
// completed in %d.%02ds"), also when it fails.  Inserted into a chain only
// when the root-owned flag file "/tmp/VRKPerfmon" existed when the chain was
// built (VRKUtil::PerfmonEnabled()).
#pragma once

#include "Logger.h"
#include "ProviderDecorator.h"
#include "ProviderFactory.h"

namespace VRK {

class PerfmonDecorator : public ProviderDecorator {
public:
    // Calls `factory` at once, timed.  Its log source is the logger's with
    // ":perfmon" appended.
    PerfmonDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory);
    ~PerfmonDecorator() override;

protected:
    CmpiCpp::CmpiProvider* _inner() override;
    void _run(Call& call, const std::function<void(CmpiCpp::CmpiProvider*)>& body) override;

private:
    Logger _logger;
    CmpiCpp::CmpiProvider* _provider;
};

}  // namespace VRK

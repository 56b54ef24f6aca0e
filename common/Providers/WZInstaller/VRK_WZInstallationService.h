// The one installation service: its CIM identity and the admission of an
// "InstallFromURI" request (arguments, work directories, use file, command
// options), which creates the job and its two associations and starts it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_WZInstallationService : public CmpiManagedInstance {
public:
    VRK_WZInstallationService(Logger& logger, const std::string& nameSpace);
    ~VRK_WZInstallationService() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // On success appends the job and its two associations to `created`,
    // delivers "Job" and 4096 and starts the job with `threadContext`; on
    // failure throws CmpiStatus and leaves nothing the caller keeps.
    void InstallFromURI(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                        const CMPIContext* threadContext, CmpiCpp::CmpiMethodResult& result,
                        std::vector<CmpiManagedInstance*>& created);

private:
    CmpiCpp::CmpiData _argument(const CmpiCpp::CmpiArgs& in, const char* name);

    std::string _nameSpace;
    Logger _logger;
    std::uint32_t _jobCounter = 0;
};

}  // namespace VRK

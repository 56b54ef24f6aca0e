// One registered profile of the suite's profile catalogue, in "interop".
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PRPDBRec.h"

namespace VRK {

// Keeps its own copy of the catalogue record and does not change it after construction, hence no
// lock here, unlike in the data collection.
class VRK_RegisteredProfile : public CmpiManagedInstance {
public:
    VRK_RegisteredProfile(Logger& logger, const std::string& nameSpace, const PRPDBRec& record);
    ~VRK_RegisteredProfile() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The bare catalogue number, 14 where the published identifier is "QZX:14".
    int profileId() const { return _record.profileId; }

private:
    std::string instanceId() const;
    std::string caption() const;

    std::string _nameSpace;
    Logger _logger;
    PRPDBRec _record;
};

}  // namespace VRK

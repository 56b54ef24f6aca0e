// A log and the computer system that uses it; the system's path is asked
// anew on every call.  The CIM class name is the derived class's.
#pragma once

#include <string>

#include "CmpiManagedInstanceAssociation.h"
#include "Logger.h"

namespace VRK {

class CIM_UseOfLog : public CmpiManagedInstanceAssociation {
public:
    CIM_UseOfLog(Logger& logger, const std::string& nameSpace, const std::string& className,
                 const CmpiCpp::CmpiObjectPath& logPath);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& source) override;

protected:
    Logger _logger;

private:
    std::string _nameSpace;
    std::string _className;
    CmpiCpp::CmpiObjectPath _logPath;
};

}  // namespace VRK

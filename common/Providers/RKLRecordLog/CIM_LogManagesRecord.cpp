#include "CIM_LogManagesRecord.h"

namespace VRK {

CIM_LogManagesRecord::CIM_LogManagesRecord(Logger& logger, const std::string& nameSpace,
                                           const std::string& className,
                                           const CmpiCpp::CmpiObjectPath& logPath,
                                           const CmpiCpp::CmpiObjectPath& recordPath)
    : PathPathAssociation(logger, nameSpace, className, "Log", logPath, "Record", recordPath, 0) {}

}  // namespace VRK

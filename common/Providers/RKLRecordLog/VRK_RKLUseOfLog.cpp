#include "VRK_RKLUseOfLog.h"

namespace VRK {

VRK_RKLUseOfLog::VRK_RKLUseOfLog(Logger& logger, const std::string& nameSpace,
                                 const CmpiCpp::CmpiObjectPath& logPath)
    : CIM_UseOfLog(logger, nameSpace, "VRK_RKLUseOfLog", logPath) {}

}  // namespace VRK

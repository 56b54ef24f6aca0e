#include "VRK_RKLLogManagesRecord.h"

namespace VRK {

VRK_RKLLogManagesRecord::VRK_RKLLogManagesRecord(Logger& logger, const std::string& nameSpace,
                                                 const CmpiCpp::CmpiObjectPath& logPath,
                                                 const CmpiCpp::CmpiObjectPath& entryPath)
    : CIM_LogManagesRecord(logger, nameSpace, "VRK_RKLLogManagesRecord", logPath, entryPath) {}

}  // namespace VRK

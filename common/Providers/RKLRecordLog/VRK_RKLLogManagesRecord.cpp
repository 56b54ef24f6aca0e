#include "VRK_RKLLogManagesRecord.h"

namespace VRK {

VRK_RKLLogManagesRecord::VRK_RKLLogManagesRecord(Logger& logger, const std::string& nameSpace,
                                                 const CmpiCpp::CmpiObjectPath& logPath,
                                                 const CmpiCpp::CmpiObjectPath& entryPath)
    : CIM_LogManagesRecord(logger, nameSpace, "VRK_RKLLogManagesRecord", logPath, entryPath) {
    // The base has appended the class name already: the source carries it
    // twice.
    _logger.appendLogSource(":");
    _logger.appendLogSource("VRK_RKLLogManagesRecord");
    _logger.info("cxtor()");
}

}  // namespace VRK

// The management log and one of its entries.  Logs "cxtor()" when made,
// under the class name appended twice; nothing when destroyed.
#pragma once

#include "CIM_LogManagesRecord.h"

namespace VRK {

class VRK_RKLLogManagesRecord : public CIM_LogManagesRecord {
public:
    VRK_RKLLogManagesRecord(Logger& logger, const std::string& nameSpace,
                            const CmpiCpp::CmpiObjectPath& logPath, const CmpiCpp::CmpiObjectPath& entryPath);
};

}  // namespace VRK

// The management log and the computer system that uses it.  Writes no
// line when made or destroyed.
#pragma once

#include "CIM_UseOfLog.h"

namespace VRK {

class VRK_RKLUseOfLog : public CIM_UseOfLog {
public:
    VRK_RKLUseOfLog(Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& logPath);
};

}  // namespace VRK

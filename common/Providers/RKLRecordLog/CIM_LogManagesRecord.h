// A log and one of its records, known by the paths copied at construction;
// the CIM class name is the derived class's.  It writes no line of its own
// when made or destroyed: the derived class logs its construction.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class CIM_LogManagesRecord : public PathPathAssociation {
public:
    CIM_LogManagesRecord(Logger& logger, const std::string& nameSpace, const std::string& className,
                         const CmpiCpp::CmpiObjectPath& logPath, const CmpiCpp::CmpiObjectPath& recordPath);
};

}  // namespace VRK

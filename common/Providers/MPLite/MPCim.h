// Small builders the management-processor classes share.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "VRKUtil.h"

namespace VRK {
namespace mp {

inline CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(VRKUtil::getBroker()); }

// nameSpace:className on the local host.
inline CmpiCpp::CmpiObjectPath newPath(const std::string& nameSpace, const std::string& className) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), nameSpace, className);
    path.setHost(VRKUtil::getHostName());
    return path;
}

}  // namespace mp
}  // namespace VRK

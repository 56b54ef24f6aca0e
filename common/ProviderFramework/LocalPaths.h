// The two builders every managed instance starts from: the saved broker
// wrapped for one call, and a fresh object path on the local host.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "VRKUtil.h"

namespace VRK {

inline CmpiCpp::CmpiBroker localBroker() { return CmpiCpp::CmpiBroker(VRKUtil::getBroker()); }

// nameSpace:className with the host set to the local host name now.
inline CmpiCpp::CmpiObjectPath localPath(const std::string& nameSpace, const std::string& className) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(localBroker(), nameSpace, className);
    path.setHost(VRKUtil::getHostName());
    return path;
}

}  // namespace VRK

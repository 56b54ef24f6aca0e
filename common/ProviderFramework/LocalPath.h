// The two builders every managed-instance class starts from: the plug-in's
// broker, wrapped for one object, and a new object path on this server.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "VRKUtil.h"

namespace VRK {

inline CmpiCpp::CmpiBroker localBroker() { return CmpiCpp::CmpiBroker(VRKUtil::getBroker()); }

// nameSpace:className with the host set to the local host name now, no keys.
inline CmpiCpp::CmpiObjectPath newLocalPath(const std::string& nameSpace, const std::string& className) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(localBroker(), nameSpace, className);
    path.setHost(VRKUtil::getHostName());
    return path;
}

}  // namespace VRK

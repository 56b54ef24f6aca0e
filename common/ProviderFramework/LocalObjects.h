// The broker saved by the provider (VRKUtil::getBroker) as a CmpiCpp
// object, and a fresh object path on the local host, for the managed
// instances of every plug-in.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "VRKUtil.h"

namespace VRK {

inline CmpiCpp::CmpiBroker savedBroker() { return CmpiCpp::CmpiBroker(VRKUtil::getBroker()); }

// nameSpace:className with the host set to the local host name now.
inline CmpiCpp::CmpiObjectPath newLocalPath(const std::string& nameSpace, const std::string& className) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(savedBroker(), nameSpace, className);
    path.setHost(VRKUtil::getHostName());
    return path;
}

}  // namespace VRK

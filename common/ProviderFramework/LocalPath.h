// The builders every managed-instance class starts from: the plug-in's
// broker, wrapped for one object, a new object path on this server, and a
// request's path with this server's host.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "VRKUtil.h"

namespace VRK {

inline CmpiCpp::CmpiBroker localBroker() { return CmpiCpp::CmpiBroker(VRKUtil::getBroker()); }

// nameSpace:className with the host set to `host` (a host name read once
// for a path that also names it in a key), no keys.
inline CmpiCpp::CmpiObjectPath newLocalPath(const std::string& nameSpace, const std::string& className,
                                            const std::string& host) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(localBroker(), nameSpace, className);
    path.setHost(host);
    return path;
}

// nameSpace:className with the host set to the local host name now, no keys.
inline CmpiCpp::CmpiObjectPath newLocalPath(const std::string& nameSpace, const std::string& className) {
    return newLocalPath(nameSpace, className, VRKUtil::getHostName());
}

// A copy of `path` with the host set to the local host name: a request's
// path as the instances held here carry it.
inline CmpiCpp::CmpiObjectPath localPathOf(const CmpiCpp::CmpiObjectPath& path) {
    CmpiCpp::CmpiObjectPath local = path;
    local.setHost(VRKUtil::getHostName());
    return local;
}

}  // namespace VRK

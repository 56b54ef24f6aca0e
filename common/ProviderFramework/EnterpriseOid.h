// The maker's SNMP enterprise OID, 1.3.6.1.4.1 followed by the enterprise
// number.  The number is a build setting (-DVRK_ENTERPRISE_NUMBER=n); the
// default is the number set aside for documentation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#ifndef VRK_ENTERPRISE_NUMBER
#define VRK_ENTERPRISE_NUMBER 32473
#endif

namespace VRK {

inline constexpr uint32_t EnterpriseOid[] = {1, 3, 6, 1, 4, 1, VRK_ENTERPRISE_NUMBER};
inline constexpr std::size_t EnterpriseOidLength = sizeof(EnterpriseOid) / sizeof(EnterpriseOid[0]);

// The enterprise OID followed by `suffix`, as sub-identifiers.
inline std::vector<uint32_t> enterpriseOid(std::initializer_list<uint32_t> suffix) {
    std::vector<uint32_t> oid(EnterpriseOid, EnterpriseOid + EnterpriseOidLength);
    oid.insert(oid.end(), suffix.begin(), suffix.end());
    return oid;
}

// "1.3.6.1.4.1.<n>"
inline std::string enterpriseOidText() {
    std::string text;
    for (std::size_t i = 0; i < EnterpriseOidLength; ++i) {
        if (i) text += ".";
        text += std::to_string(EnterpriseOid[i]);
    }
    return text;
}

}  // namespace VRK

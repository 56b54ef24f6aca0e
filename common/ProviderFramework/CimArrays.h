// CIM arrays built from plain lists.
#pragma once

#include <string>
#include <vector>

#include "CmpiCpp.h"

namespace VRK {

inline CmpiCpp::CmpiArray stringArray(const CmpiCpp::CmpiBroker& broker,
                                      const std::vector<std::string>& texts) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(broker, static_cast<unsigned int>(texts.size()), CMPI_string);
    for (std::size_t i = 0; i < texts.size(); ++i) array.setElementAt(static_cast<unsigned int>(i), texts[i]);
    return array;
}

// Each value taken as an unsigned 16-bit number.
inline CmpiCpp::CmpiArray uint16Array(const CmpiCpp::CmpiBroker& broker, const std::vector<int>& values) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(broker, static_cast<unsigned int>(values.size()), CMPI_uint16);
    for (std::size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned int>(i), static_cast<unsigned short>(values[i]));
    return array;
}

}  // namespace VRK

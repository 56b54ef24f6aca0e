// The identity of a CIM product: its four keys and its SKU number.  Each
// value is present only when its data getter succeeded.
#pragma once

#include <optional>
#include <string>

#include "CmpiCpp.h"

namespace VRK {

struct ProductKeys {
    std::optional<std::string> vendor, name, identifyingNumber, version, skuNumber;

    // Keys in the order Vendor, Name, IdentifyingNumber, Version.
    void addKeys(CmpiCpp::CmpiObjectPath& path) const;
    // True when both name a product by the same keys.
    bool sameKeys(const ProductKeys& other) const {
        return vendor == other.vendor && name == other.name && identifyingNumber == other.identifyingNumber &&
               version == other.version;
    }
    // Properties in the order Vendor, Name, SKUNumber, IdentifyingNumber, Version.
    void addProperties(CmpiCpp::CmpiInstance& instance) const;
};

// The text a getter wrote when it returned 0, else nothing.
template <typename Object>
std::optional<std::string> readText(Object& object, int (Object::*getter)(std::string&)) {
    std::string text;
    if ((object.*getter)(text) != 0) return std::nullopt;
    return text;
}

}  // namespace VRK

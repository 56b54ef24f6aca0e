/*
 * Writes a product's identity to an object path as keys or to an instance as properties, leaving
 * out each value that is absent.
 */
#include "ProductKeys.h"

namespace VRK {

void ProductKeys::addKeys(CmpiCpp::CmpiObjectPath& path) const {
    if (vendor) path.addKey("Vendor", *vendor);
    if (name) path.addKey("Name", *name);
    if (identifyingNumber) path.addKey("IdentifyingNumber", *identifyingNumber);
    if (version) path.addKey("Version", *version);
}

void ProductKeys::addProperties(CmpiCpp::CmpiInstance& instance) const {
    if (vendor) instance.addProperty("Vendor", *vendor);
    if (name) instance.addProperty("Name", *name);
    // Published as a property only: it is not a key, and sameKeys ignores it.
    if (skuNumber) instance.addProperty("SKUNumber", *skuNumber);
    if (identifyingNumber) instance.addProperty("IdentifyingNumber", *identifyingNumber);
    if (version) instance.addProperty("Version", *version);
}

}  // namespace VRK

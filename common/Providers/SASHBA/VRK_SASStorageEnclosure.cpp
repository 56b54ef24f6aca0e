/*
 * Reports a storage box as a physical enclosure, with its path keyed by class name and tag. The
 * box is looked up once per instance and may be absent: the tag and fixed properties are still
 * written, while those taken from the box record are left out.
 */
#include "VRK_SASStorageEnclosure.h"

#include "SASHBAText.h"
#include "VRKUtil.h"

namespace VRK {

VRK_SASStorageEnclosure::VRK_SASStorageEnclosure(Logger& logger, const std::string& nameSpace, SasHba* hba,
                                                 SasBox* box)
    : SASBoxView(logger, nameSpace, "VRK_SASStorageEnclosure", hba, box) {}

CmpiCpp::CmpiObjectPath VRK_SASStorageEnclosure::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Tag", tag());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageEnclosure::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    // Can be null, so each read of a box field below is guarded.
    const SasBox* b = box();
    if (b) {
        instance.addProperty("ElementName", fieldText(b->szName));
        instance.addProperty("Name", fieldText(b->szName));
    }
    instance.addProperty("CreationClassName", _className);
    if (b) {
        instance.addProperty("Manufacturer", fieldText(b->szVendorId));
        instance.addProperty("Model", fieldText(b->szProductId));
    }
    instance.addProperty("PartNumber", "N/A");
    if (b) instance.addProperty("SerialNumber", fieldText(b->szSerialNumber));
    instance.addProperty("Tag", tag());
    instance.addProperty("Version", "N/A");
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
    // From here on the box is needed, so without one the instance ends without "Location".
    if (!b) return instance;
    const unsigned placement = b->bBoxLocation;
    // Recodes the box's placement: 2 becomes 1, 3 becomes 2 and any other value 0.
    // VRK_SASStorageEnclosureLocation reports the same codes as "Internal", "External" and
    // "Unknown".
    instance.addProperty("Location", static_cast<unsigned short>(placement == 2   ? 1
                                                                 : placement == 3 ? 2
                                                                                  : 0));
    return instance;
}

}  // namespace VRK

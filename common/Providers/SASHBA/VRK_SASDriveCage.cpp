#include "VRK_SASDriveCage.h"

#include "SASHBAText.h"
#include "VRKUtil.h"

namespace VRK {

VRK_SASDriveCage::VRK_SASDriveCage(Logger& logger, const std::string& nameSpace, SasHba* hba, SasBox* box)
    : SASBoxView(logger, nameSpace, "VRK_SASDriveCage", hba, box) {}

CmpiCpp::CmpiObjectPath VRK_SASDriveCage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Tag", tag());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASDriveCage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasBox* b = box();
    if (b) {
        instance.addProperty("ElementName", fieldText(b->szName));
        instance.addProperty("Name", fieldText(b->szSerialNumber));
    }
    instance.addProperty("CreationClassName", _className);
    if (b) {
        instance.addProperty("Manufacturer", fieldText(b->szVendorId));
        instance.addProperty("Model", fieldText(b->szProductId));
    }
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Tag", tag());
    if (b) instance.addProperty("SerialNumber", fieldText(b->szSerialNumber));
    instance.addProperty("Version", "N/A");
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
    if (!b) return instance;
    const unsigned speed = b->bBackplaneSpeed;
    if (speed >= 1 && speed <= 3)
        instance.addProperty("BackplaneSpeed", static_cast<unsigned short>(speed == 1 ? 0 : speed));
    instance.addProperty("DriveBays", static_cast<unsigned int>(b->bBayCount));
    const unsigned duplex = b->bDuplexLocation;
    instance.addProperty("DuplexLocation", static_cast<unsigned short>(duplex == 3   ? 1
                                                                       : duplex == 4 ? 2
                                                                                     : 0));
    return instance;
}

}  // namespace VRK

#include "VRK_SASPhysicalPackage.h"

#include "SASHBAText.h"

namespace VRK {

VRK_SASPhysicalPackage::VRK_SASPhysicalPackage(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASPhysicalPackage", hba),
      _model(hbaModelName(*hba)),
      _slot(hbaSlotText(*hba)) {}

CmpiCpp::CmpiObjectPath VRK_SASPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Tag", systemName());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::string serial = systemName();
    instance.addProperty("ElementName", _model + " " + _slot);
    instance.addProperty("Description", "Host Based RAID Controller");
    instance.addProperty("Name", serial);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Manufacturer", "QZE");
    instance.addProperty("Model", _model);
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("SerialNumber", serial);
    instance.addProperty("Tag", serial);
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
    return instance;
}

}  // namespace VRK

#include "VRK_SASDiskPhysicalPackage.h"

#include "SASHBAText.h"

namespace VRK {

VRK_SASDiskPhysicalPackage::VRK_SASDiskPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                                       SasHba* hba, const VRK_SASPhyscialDisk* disk)
    : SASDriveView(logger, nameSpace, "VRK_SASDiskPhysicalPackage", hba, disk) {
    splitVendorModel(*disk->record(), _vendor, _model);
}

CmpiCpp::CmpiObjectPath VRK_SASDiskPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Tag", serial());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASDiskPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasPhyDrv* d = drive();
    const std::string location = d ? fieldText(d->szLocation) : std::string();
    if (d) instance.addProperty("ElementName", location);
    instance.addProperty("Description", "SAS HBA Disk Drive Physical Package");
    if (d) instance.addProperty("Name", location);
    instance.addProperty("CreationClassName", _className);
    if (d) instance.addProperty("Caption", location);
    instance.addProperty("Manufacturer", _vendor);
    instance.addProperty("Model", _model);
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("SerialNumber", serial());
    instance.addProperty("Tag", serial());
    instance.addProperty("Version", "N/A");
    if (!d) return instance;
    const bool hotPlug = d->bHotPlug == SAS_HOTPLUG_YES;
    instance.addProperty("HotSwappable", hotPlug);
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(hotPlug ? 4 : 3));
    return instance;
}

}  // namespace VRK

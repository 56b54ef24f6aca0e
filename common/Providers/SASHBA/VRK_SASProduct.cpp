/*
 * Reports an HBA's card as a product. Model, slot and index are saved at construction, but the
 * firmware version is read from the adapter record at each call, in both the path and the
 * instance.
 */
#include "VRK_SASProduct.h"

#include "SASHBAText.h"

namespace VRK {

VRK_SASProduct::VRK_SASProduct(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASProduct", hba),
      _index(hba->uHbaIndex),
      _model(hbaModelName(*hba)),
      _slot(hbaSlotText(*hba)) {}

CmpiCpp::CmpiObjectPath VRK_SASProduct::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("IdentifyingNumber", _className + "-" + std::to_string(_index));
    path.addKey("Name", _model);
    path.addKey("Vendor", "QZE");
    // As a key, the version makes the path change when the record's firmware text does;
    // getInstance() must read the same field to agree.
    path.addKey("Version", fieldText(_hba->szFirmwareVersion));
    return path;
}

CmpiCpp::CmpiInstance VRK_SASProduct::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("ElementName", _model + " " + _slot);
    instance.addProperty("IdentifyingNumber", _className + "-" + std::to_string(_index));
    instance.addProperty("Name", _model);
    instance.addProperty("Vendor", "QZE");
    instance.addProperty("Version", fieldText(_hba->szFirmwareVersion));
    return instance;
}

}  // namespace VRK

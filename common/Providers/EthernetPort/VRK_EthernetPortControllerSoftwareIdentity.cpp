/*
 * Publishes the driver of one Ethernet adapter as a software identity. getInstance gathers fixed
 * texts and the adapter's driver, model and manufacturer into a SoftwareIdentity, and
 * addSoftwareIdentity then puts that value on the instance made from getPath.
 */
#include "VRK_EthernetPortControllerSoftwareIdentity.h"

#include "AdapterInstance.h"
#include "EthernetText.h"
#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const std::string className("VRK_EthernetPortControllerSoftwareIdentity");
const std::string driverText("Ethernet Port Controller Driver");
}  // namespace

VRK_ETHERNET_ADAPTER_INSTANCE(VRK_EthernetPortControllerSoftwareIdentity)

CmpiCpp::CmpiObjectPath VRK_EthernetPortControllerSoftwareIdentity::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", eth::numberedKey(className, _instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_EthernetPortControllerSoftwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity driver;
    driver.caption = driver.elementName = driverText;
    driver.classificationDescriptions = {driverText};
    driver.classifications = {2};
    std::string text, model;
    // text serves three reads in turn, so it is copied out only after a read that returned 0; a
    // failed read leaves its field untouched instead of repeating the value before it.
    if (_adapter.getDriverName(text) == 0) driver.name = text;
    const bool hasModel = _adapter.getModel(model) == 0;
    if (hasModel) driver.description = model + " Device Driver";
    if (_adapter.getManufacturer(text) == 0) driver.manufacturer = text;
    if (_adapter.getDriverVersion(text) == 0) driver.versionString = text;
    // A failed read and an empty model both give the family "Unknown".
    driver.setFamily(hasModel && !model.empty() ? model : "Unknown", "Network");
    addSoftwareIdentity(instance, driver);
    return instance;
}

}  // namespace VRK

#include "VRK_FCHBAProduct.h"

#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAProduct";
}  // namespace

VRK_FCHBAProduct::VRK_FCHBAProduct(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                                   FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBAProduct::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", packageTag());
    path.addKey("IdentifyingNumber", _adapter->getSerialNumber());
    path.addKey("Vendor", _adapter->getManufacturer());
    path.addKey("Version", _adapter->getFWVersion());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAProduct::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    instance.addProperty("ElementName", _adapter->getModelDescription());
    instance.addProperty("IdentifyingNumber", _adapter->getSerialNumber());
    instance.addProperty("Name", packageTag());
    instance.addProperty("Vendor", _adapter->getManufacturer());
    instance.addProperty("Version", _adapter->getFWVersion());
    return instance;
}

}  // namespace VRK

#include "VRK_ServerProduct.h"

#include "LocalPath.h"
#include "ProductKeys.h"

namespace VRK {

namespace {
const std::string className("VRK_ServerProduct");

// A blade's product is named by its chassis record: the chassis version is
// both its name and its version.
ProductKeys bladeKeys(ComputerSystemChassisMRADataObject& blade) {
    using Chassis = ComputerSystemChassisMRADataObject;
    ProductKeys keys;
    keys.vendor = readText(blade, &Chassis::getManufacturer);
    keys.name = readText(blade, &Chassis::getChassisVersion);
    keys.identifyingNumber = readText(blade, &Chassis::getChassisSerialNumber);
    keys.version = readText(blade, &Chassis::getChassisVersion);
    keys.skuNumber = readText(blade, &Chassis::getChassisSKUNumber);
    return keys;
}

// The keys of a blade's product, its IdentifyingNumber ended by `suffix`.
ProductKeys bladeKeys(ComputerSystemChassisMRADataObject& blade, const std::string& suffix) {
    ProductKeys keys = bladeKeys(blade);
    if (keys.identifyingNumber) *keys.identifyingNumber += suffix;
    return keys;
}
}  // namespace

VRK_ServerProduct::VRK_ServerProduct(Logger& logger, const std::string& nameSpace,
                                     const ComputerSystemMRADataObject& system,
                                     const ComputerSystemChassisMRADataObject& blade, int place,
                                     const std::vector<ComputerSystemChassisMRADataObject>& earlier)
    : _nameSpace(nameSpace), _logger(logger), _system(system), _blade(blade) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    // Blades without a serial number (none, or blanks only, which the data
    // library reads as none), or of one serial number, can give products of
    // one path: each after the first of its keys ends its IdentifyingNumber
    // in its place in the blade list.
    const ProductKeys own = bladeKeys(_blade);
    for (ComputerSystemChassisMRADataObject other : earlier)
        if (bladeKeys(other).sameKeys(own)) {
            _identifyingSuffix = "-Blade" + std::to_string(place);
            break;
        }
}

VRK_ServerProduct::~VRK_ServerProduct() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_ServerProduct::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    bladeKeys(_blade, _identifyingSuffix).addKeys(path);
    return path;
}

CmpiCpp::CmpiInstance VRK_ServerProduct::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    bladeKeys(_blade, _identifyingSuffix).addProperties(instance);
    return instance;
}

CmpiCpp::CmpiName VRK_ServerProduct::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK

/*
 * Publishes one product instance whose identity is read from a stored computer-system record.
 * systemKeys() gathers the five key values, and both getPath() and getInstance() go through it, so
 * the keys in the object path and the properties in the instance come from the same getters.
 */
#include "VRK_AggregateProduct.h"

#include "LocalPath.h"
#include "ProductKeys.h"

namespace VRK {

namespace {
const std::string className("VRK_AggregateProduct");

ProductKeys systemKeys(ComputerSystemMRADataObject& system) {
    using System = ComputerSystemMRADataObject;
    ProductKeys keys;
    keys.vendor = readText(system, &System::getManufacturer);
    keys.name = readText(system, &System::getSystemProductName);
    keys.identifyingNumber = readText(system, &System::getSystemSerialNumber);
    keys.version = readText(system, &System::getSystemHWVersion);
    keys.skuNumber = readText(system, &System::getSystemSKUNumber);
    return keys;
}
}  // namespace

VRK_AggregateProduct::VRK_AggregateProduct(Logger& logger, const std::string& nameSpace,
                                           const ComputerSystemMRADataObject& system)
    : _nameSpace(nameSpace), _logger(logger), _system(system) {
    // The log source is extended before the first message, so this message and the destructor's
    // both carry the class name.
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_AggregateProduct::~VRK_AggregateProduct() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_AggregateProduct::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    systemKeys(_system).addKeys(path);
    return path;
}

CmpiCpp::CmpiInstance VRK_AggregateProduct::getInstance() {
    // getPath() has already read the keys once; they are read again below to be set as ordinary
    // properties. A key added to systemKeys() therefore reaches both places.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    systemKeys(_system).addProperties(instance);
    return instance;
}

CmpiCpp::CmpiName VRK_AggregateProduct::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK

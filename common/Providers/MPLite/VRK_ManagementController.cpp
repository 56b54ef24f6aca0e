/*
 * Presents the controller of one management processor as a CIM instance. Its identity comes from
 * the host name and the index, its health from the processor's record. getInstance() refreshes the
 * NIC status through MPMRA, and mpStatus() turns that and the enabled state into health, status
 * and text.
 */
#include "VRK_ManagementController.h"

#include <cstdint>

#include "CimArrays.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "MPStatusRule.h"

namespace VRK {

namespace {
const std::string className("VRK_ManagementController");
}

VRK_ManagementController::VRK_ManagementController(Logger& logger, const std::string& nameSpace,
                                                   const MPMRADataObject& data, const std::string& index,
                                                   MPMRA* mra)
    : _nameSpace(nameSpace), _logger(logger), _data(data), _index(index), _mra(mra) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ManagementController::~VRK_ManagementController() { _logger.info("dxtor()"); }

// Index "1" gives "QZX:VRK_ManagementController:1". getPath() and getInstance() both call this, so
// key and property agree.
std::string VRK_ManagementController::_deviceId() const { return "QZX:" + className + ":" + _index; }

CmpiCpp::CmpiObjectPath VRK_ManagementController::getPath() {
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", VRKUtil::getHostName());
    path.addKey("DeviceID", _deviceId());
    return path;
}

CmpiCpp::CmpiName VRK_ManagementController::getClassName() { return CmpiCpp::CmpiName(className); }

// Runs inside the provider collection's mutex, so refreshes of one
// controller's record never overlap.
CmpiCpp::CmpiInstance VRK_ManagementController::getInstance() {
    _logger.info("getInstance()");
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    uint32_t enabled = 3;
    // Set again on failure, so that 3 holds whatever the failed getter did to its argument.
    if (_data.getMPEnabled(enabled) != 0) enabled = 3;
    const int nic = _mra->getUpdatedNicStatus(_data);
    _logger.info("nicCond from mpMRA is %d", nic);
    // VRK_ManagementProcessor uses the same rule, so equal enabled and NIC values give both
    // objects the same operational status.
    const MPStatus rule = mpStatus(enabled, nic);
    std::string product;
    _data.getMPProductName(product);
    addStateProperties(instance, mpCaption(product, enabled),
                       "QZE Management Processor Controller - " + product, enabled, rule.health);
    // These four properties repeat the keys set in getPath(); change them together.
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("DeviceID", _deviceId());
    instance.addProperty("ProtocolSupported", static_cast<unsigned short>(20));
    // Only the overall status is given here; a separate NIC status appears on the processor's
    // instance alone.
    instance.addProperty("OperationalStatus", uint16Array(broker, {rule.operationalStatus}));
    instance.addProperty("StatusDescriptions",
                         stringArray(broker, {"Management Processor Controller Status: " + rule.text}));
    return instance;
}

}  // namespace VRK

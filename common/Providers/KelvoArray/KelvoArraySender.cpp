/*
 * Carries an alert from catalogue look-up to delivery. A derived sender looks up the event, fills
 * the indication from the record, adds its own fields and ends with finish, which adds the trap's
 * values, hands the trap over and delivers the instance. The free functions build the trap's value
 * list and set the fields and variables that describe a controller.
 */
#include "KelvoArraySender.h"

#include "CimArrays.h"
#include "IndicationDelivery.h"
#include "LocalPath.h"
#include "TrapPassThrough.h"
#include "VRKUtil.h"

namespace VRK {
namespace kelvoarray {

// The common values must come first and the trap's own after them, since the bindings are made
// from this list in its order.
TrapValues allValues(const Trap& trap, const std::string& hostName) {
    TrapValues all = TrapValues::standard(trap.number, trap.flags, hostName);
    all.append(trap.values);
    return all;
}

std::vector<varbind> trapBindings(const Trap& trap, const std::string& hostName, const Logger& logger) {
    return allValues(trap, hostName).bindings(logger);
}

AlertSender::AlertSender(Logger& logger, const std::string& nameSpace, const std::string& className,
                         const char* creating)
    : _className(className), _nameSpace(nameSpace), _logger(logger) {
    // The log source is extended on the sender's own Logger member, and before the catalogue is
    // built, so the catalogue is constructed with a logger that already names the class.
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor");
    _logger.info("%s", creating);
    _catalogue.reset(new IndicationDB(_logger, _className));
}

AlertSender::~AlertSender() { _logger.info("dxtor"); }

bool AlertSender::lookUp(int eventId, IndDBRec& record) {
    // getRecord reports success as 0; any other result counts as no record, and the caller gets
    // false.
    if (_catalogue->getRecord(eventId, record) == 0) return true;
    _logger.info("No DB record for EventID: %d", eventId);
    return false;
}

void AlertSender::fill(QZAlertIndication& indication, const IndDBRec& record, const std::string& elementPath,
                       const std::string& summary, const CmpiCpp::CmpiContext& context) {
    if (!elementPath.empty()) {
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, record.descriptionText(), summary, context);
}

void AlertSender::finish(CmpiCpp::CmpiInstance& instance, const Trap& trap, unsigned int oidCount,
                         const CmpiCpp::CmpiContext& context, const char* beforePass, const char* afterPass) {
    // Trap number 0 leaves the list empty. addTo still runs then, because the instance needs its
    // OID entries without a trap too, while the hand-off below is skipped.
    const TrapValues all = trap.number != 0 ? allValues(trap, VRKUtil::getHostName()) : TrapValues();
    all.addTo(instance, oidCount);

    if (!all.empty()) {
        if (beforePass) _logger.info("%s", beforePass);
        passTrapToManagementProcessor(_logger, trap.number, all.bindings(_logger));
        if (afterPass) _logger.info("%s", afterPass);
    }
    // Delivery comes last, with or without a trap, so that the instance already carries every
    // property added above.
    deliverIndication(_logger, context, _nameSpace, instance);
}

void setControllerFields(QZAlertIndication& indication, const std::string& location,
                         const std::string& firmwareVersion, const std::string& manufacturer,
                         const std::string& serialNumber, const std::string& model) {
    // An empty text leaves its property unset, so an unknown value is not published as a blank or
    // as a bare "Kelvo Array Controller:" prefix.
    if (!location.empty()) indication.setHWLogicalLocation(location);
    if (!firmwareVersion.empty())
        indication.setHWFirmwareVersion("Kelvo Array Controller:" + firmwareVersion);
    if (!manufacturer.empty()) indication.setHWManufacturer(manufacturer);
    if (!serialNumber.empty()) indication.setHWSerialNumber("Kelvo Array Controller:" + serialNumber);
    if (!model.empty()) indication.setDeviceModel(model);
}

void addControllerVariables(CmpiCpp::CmpiInstance& instance, const Logger& logger,
                            const std::string& failureDescription, uint32_t cacheSizeBytes,
                            const std::string& cacheSerialNumber) {
    logger.info("set variable properties: Description: %s CacheSizeTotal: %d CacheSerialNumber: %s",
                failureDescription.c_str(), static_cast<int>(cacheSizeBytes), cacheSerialNumber.c_str());
    // Without a failure description the cache size and serial number are only logged, not
    // published.
    if (failureDescription.empty()) return;
    const CmpiCpp::CmpiBroker broker = localBroker();
    // The three arrays are parallel: entry 1 of each, for example, gives the name, type 5 and
    // decimal text of CacheSizeTotal. A variable added to one must be added to the others at the
    // same position.
    instance.addProperty("VariableNames",
                         stringArray(broker, {"FailureDescription", "CacheSizeTotal", "CacheSerialNumber"}));
    instance.addProperty("VariableTypes", uint16Array(broker, {1, 5, 1}));
    instance.addProperty(
        "VariableValues",
        stringArray(broker, {failureDescription, std::to_string(cacheSizeBytes), cacheSerialNumber}));
}

}  // namespace kelvoarray
}  // namespace VRK

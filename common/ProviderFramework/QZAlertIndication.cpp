/*
 * Collects the fields of an alert through setters and turns them into a CMPI instance on request.
 * setFromRecord copies a catalogue record into the object and then reads the host's addresses by
 * an up-call. getInstance adds the properties class by class, and it is then that the computer
 * system and blade data are read, so an instance shows the system as it was at that moment. That
 * pass also writes two members: the impacted domain, and the firmware text that mp_event_gen
 * forwards, so getInstance has to run before mp_event_gen.
 */
#include "QZAlertIndication.h"

#include <memory>
#include <sstream>

#include "BladeMRA.h"
#include "CmpiArray.h"
#include "CmpiEnumeration.h"
#include "CmpiMBService.h"
#include "CmpiStatus.h"
#include "ComputerSystemMRA.h"
#include "EnclosureManagerEvent.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {
namespace {

// The CIM OSType published for the data library's operating-system values 1
// and 2.
const unsigned short kOsTypeOfValue1 = 39;
const unsigned short kOsTypeOfValue2 = 36;

// ProtocolIFType of an IP protocol endpoint.
const unsigned short kIPv4 = 4096;
const unsigned short kIPv6 = 4097;

CmpiCpp::CmpiArray stringArray(const CmpiCpp::CmpiBroker& broker, const std::vector<std::string>& values) {
    // The array gets its full size here, and the loop fills exactly the indexes 0 to size - 1.
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(broker, static_cast<unsigned int>(values.size()), CMPI_string);
    for (std::size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned int>(i), values[i]);
    return array;
}

// A threshold as a default-formatted stream writes it (six significant
// digits, no trailing zeros).
std::string thresholdText(float value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// An empty string counts as not set: the property is left off the instance instead of being sent
// as "".
void addIfNotEmpty(CmpiCpp::CmpiInstance& instance, const char* name, const std::string& value) {
    if (!value.empty()) instance.addProperty(name, value);
}

void addArrayIfNotEmpty(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker, const char* name,
                        const std::vector<std::string>& values) {
    // Only the first element decides whether the property is sent, so {"", "x"} would be dropped
    // as a whole. The list must hold at least one element, because front() on an empty vector is
    // undefined; the callers below pass one or two.
    if (!values.front().empty()) instance.addProperty(name, stringArray(broker, values));
}

}  // namespace

// The "unknown" texts for summary and probable cause are what an alert carries when the sender
// sets neither. The hardware strings start empty, which keeps their properties off the instance.
QZAlertIndication::QZAlertIndication(Logger& logger, const std::string& className,
                                     const std::string& nameSpace, int perceivedSeverity)
    : CIMAlertIndication(logger, className, nameSpace, perceivedSeverity),
      _summary("unknown"),
      _eventCategory(0),
      _eventSubCategory(0),
      _probableCause(0),
      _probableCauseDescription("unknown"),
      _providerVersion("unknown"),
      _thresholdsPresent(false),
      _upperCriticalThreshold(0),
      _upperFatalThreshold(0),
      _impactedDomain(4) {
    this->logger.info("QZAlertIndication cxtor()");
}

QZAlertIndication::~QZAlertIndication() = default;

CmpiCpp::CmpiInstance QZAlertIndication::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    // Each class adds only its own properties, so the three levels are called one after the other.
    // The qualified names bypass virtual dispatch; an unqualified call would run the most derived
    // override instead.
    CIMIndication::addProperties(instance);
    CIMAlertIndication::addProperties(instance);
    QZAlertIndication::addProperties(instance);
    return instance;
}

void QZAlertIndication::addProperties(CmpiCpp::CmpiInstance& instance) {
    logger.info("QZAlertIndication.addProperties()");
    CmpiCpp::CmpiBroker broker = localBroker();
    addEventProperties(instance, broker);
    addSystemProperties(instance, broker);
    addEnclosureProperties(instance);
    // Must stay after addEnclosureProperties, which may change the value from 4 to 3.
    instance.addProperty("ImpactedDomain", static_cast<unsigned short>(_impactedDomain));
}

void QZAlertIndication::addEventProperties(CmpiCpp::CmpiInstance& instance,
                                           const CmpiCpp::CmpiBroker& broker) {
    instance.addProperty("Summary", _summary);
    instance.addProperty("EventCategory", static_cast<unsigned int>(_eventCategory));
    // The member is an int but the property is 16 bits wide, so only values from 0 to 65535 arrive
    // unchanged.
    instance.addProperty("ProbableCause", static_cast<unsigned short>(_probableCause));
    instance.addProperty("ProbableCauseDescription", _probableCauseDescription);
    instance.addProperty("ProviderVersion", kProviderVersion);

    // Zero stands for "not set" here, so a subcategory of 0 is never published.
    if (_eventSubCategory != 0)
        instance.addProperty("EventSubCategory", static_cast<unsigned int>(_eventSubCategory));
    if (!_networkAddresses.empty())
        instance.addProperty("NetworkAddresses", stringArray(broker, _networkAddresses));
    // The three arrays run in parallel: index 0 describes the critical threshold and index 1 the
    // fatal one. After setTemperatureVariables(42, 46.5f) VariableValues holds "42" and "46.5". A
    // change to the order or length of one array has to be made in the other two.
    if (_thresholdsPresent) {
        instance.addProperty("VariableNames",
                             stringArray(broker, {"UpperThresholdCritical", "UpperThresholdFatal"}));
        CmpiCpp::CmpiArray types = CmpiCpp::makeCmpiArray(broker, 2, CMPI_uint16);
        types.setElementAt(0, static_cast<unsigned short>(9));
        types.setElementAt(1, static_cast<unsigned short>(9));
        instance.addProperty("VariableTypes", types);
        instance.addProperty("VariableValues", stringArray(broker, {thresholdText(_upperCriticalThreshold),
                                                                    thresholdText(_upperFatalThreshold)}));
    }
    addArrayIfNotEmpty(instance, broker, "HWLogicalLocation", {_hwLogicalLocation});
    addIfNotEmpty(instance, "HWPhysicalLocation", _hwPhysicalLocation);
    // This array has two elements, the second always empty. A version "2.10" is sent as "2.10" and
    // "", while an empty version drops the property. The serial number below has the same shape.
    addArrayIfNotEmpty(instance, broker, "HWFirmwareVersion", {_hwFirmwareVersion, ""});
    addIfNotEmpty(instance, "HWManufacturer", _hwManufacturer);
    addArrayIfNotEmpty(instance, broker, "HWSerialNumber", {_hwSerialNumber, ""});
    addIfNotEmpty(instance, "DeviceModel", _deviceModel);
    addArrayIfNotEmpty(instance, broker, "DeviceControllerLogicalLocation",
                       {_deviceControllerLogicalLocation});
}

void QZAlertIndication::addSystemProperties(CmpiCpp::CmpiInstance& instance,
                                            const CmpiCpp::CmpiBroker& broker) {
    // If no system object can be had or its first read fails, the function returns early and the
    // alert goes out without these properties; the enclosure step still runs.
    ComputerSystemMRADataObject data(logger);
    std::unique_ptr<ComputerSystemMRA> system(computerSystemMRAFactory(logger));
    if (!system) {
        logger.error("failed to _computerSystemMRA::getFirstData()");
        return;
    }
    if (system->getFirstData(false, data) != 0) return;

    operatingSystemEnum os = OS_UNKNOWN;
    // OSType is sent even when the type cannot be read or is neither 1 nor 2; it is then 0.
    unsigned short osType = 0;
    if (data.getOSType(os) == 0) {
        if (static_cast<int>(os) == 1) osType = kOsTypeOfValue1;
        if (static_cast<int>(os) == 2) osType = kOsTypeOfValue2;
    }
    instance.addProperty("OSType", osType);

    // One buffer serves several reads. Each value is used only when its getter returns 0, so text
    // left by an earlier read is not published under another name.
    std::string text;
    if (data.getHostOSVersion(text) == 0) instance.addProperty("OSVersion", text);
    // Read into the member instead of the shared buffer, because mp_event_gen needs the value
    // after this function has returned.
    if (data.getBiosReleaseDate(_systemFirmwareVersion) == 0)
        instance.addProperty("SystemFirmwareVersion", stringArray(broker, {_systemFirmwareVersion}));
    if (data.getSystemSerialNumber(text) == 0) instance.addProperty("SystemSerialNumber", text);
    if (data.getSystemVirtualSerialNumber(text) == 0 && !text.empty())
        instance.addProperty("SystemVirtualSerialNumber", stringArray(broker, {text}));
    if (data.getSystemProductID(text) == 0) instance.addProperty("SystemProductID", text);
    if (data.getSystemProductName(text) == 0) instance.addProperty("SystemModel", text);
    if (data.getSystemUUID(text) == 0) instance.addProperty("SystemGUID", text);
    if (data.getSystemVirtualUUID(text) == 0 && !text.empty())
        instance.addProperty("SystemVirtualUUID", stringArray(broker, {text}));
    if (data.getSolutionName(text) == 0 && !text.empty()) instance.addProperty("SolutionProductModel", text);
}

void QZAlertIndication::addEnclosureProperties(CmpiCpp::CmpiInstance& instance) {
    BladeMRADataObject data(logger);
    std::unique_ptr<BladeMRA> blade(BladeMRAFactory(logger));
    if (!blade) {
        logger.error("failed to _BladeMRA::getFirstData()");
        return;
    }
    // For a host that is not a blade, or whose enclosure data cannot be read, the enclosure and
    // rack properties are left out and the impacted domain keeps its value.
    if (blade->getEnclosureData(&data) != 0 || !data.isBlade()) return;
    if (!data.isQVServer()) _impactedDomain = 3;
    std::string text;
    if (data.getEnclosureName(text) == 0) instance.addProperty("EnclosureName", text);
    if (data.getRackName(text) == 0) instance.addProperty("RackName", text);
    if (data.getRackUUID(text) == 0) instance.addProperty("RackUUID", text);
}

void QZAlertIndication::setNetworkIPAddress(const CmpiCpp::CmpiContext& context) {
    // Cleared first, so a repeated call replaces the addresses instead of appending to them.
    _networkAddresses.clear();
    try {
        CmpiCpp::CmpiBroker broker = localBroker();
        CmpiCpp::CmpiMBService mb(broker, logger);
        CmpiCpp::CmpiObjectPath path =
            CmpiCpp::makeCmpiObjectPath(broker, "root/qzx", "QZ_IPProtocolEndpoint");
        CmpiCpp::CmpiEnumeration endpoints = mb.enumInstances(context, path, nullptr);
        while (endpoints.hasNext()) {
            CmpiCpp::CmpiInstance endpoint = endpoints.getNext();
            // Endpoints of another type are skipped. The address is read from the property that
            // matches the type.
            unsigned short type = endpoint.getProperty("ProtocolIFType");
            if (type == kIPv4) _networkAddresses.push_back(endpoint.getProperty("IPv4Address").str());
            if (type == kIPv6) _networkAddresses.push_back(endpoint.getProperty("IPv6Address").str());
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.error("%s: caught CmpiStatus exception: %s", "setNetworkIPAddress", status.str().c_str());
        // Addresses gathered before the failure are dropped too, so the list is either complete or
        // empty. An empty list makes addEventProperties leave out NetworkAddresses.
        _networkAddresses.clear();
    } catch (...) {
        logger.error("%s: caught unknown exception", "setNetworkIPAddress");
        _networkAddresses.clear();
    }
}

// Copies the current members into the alert and returns the result of forward unchanged. The
// firmware text is empty until addSystemProperties has read it.
int QZAlertIndication::mp_event_gen() {
    EnclosureManager::Alert alert;
    alert.perceivedSeverity = perceivedSeverity;
    alert.eventID = eventID;
    alert.providerName = providerName;
    alert.networkAddresses = _networkAddresses;
    alert.systemFirmwareVersion = _systemFirmwareVersion;
    return EnclosureManager::forward(logger, alert);
}

// Leaves the subcategory, the thresholds and the hardware fields alone; a sender that has them
// sets them with their own setters.
void QZAlertIndication::setFromRecord(const IndDBRec& record, const std::string& description,
                                      const std::string& summary, const CmpiCpp::CmpiContext& context) {
    setDescription(description);
    setEventID(record.eventIdText());
    setAlertType(record.alertType());
    setProviderName(record.providerName());
    setRecommendedActions(record.recommendedActions());
    setSystemCreationClassName(ComputerSystemClassName);
    setSummary(summary);
    setEventCategory(record.eventCategory());
    setProbableCause(record.probableCause());
    setProbableCauseDescription(record.probableCauseDescription());
    // A failing up-call does not escape from here, so the fields set above remain and the alert
    // can still be sent.
    setNetworkIPAddress(context);
}

}  // namespace VRK

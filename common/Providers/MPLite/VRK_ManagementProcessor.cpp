/*
 * Reports one management processor as a CIM instance and watches it for health events. The object
 * keeps one record, _data, which MPMRA refreshes in place; getOpStatus(), getInstance() and
 * checkStatusEvents() do this under _mutex, so that no thread reads a record half updated by
 * another. The first two pass the enabled state and NIC status through mpStatus() and so agree on
 * the overall status. checkStatusEvents() compares the record before and after a refresh and sends
 * what changed through VRK_MPIndication.
 */
#include "VRK_ManagementProcessor.h"

#include <vector>

#include "AutoMutex.h"
#include "CimArrays.h"
#include "LocalPath.h"
#include "LogRedaction.h"
#include "MPStatusRule.h"
#include "VRK_MPIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_ManagementProcessor");

// Shared by every processor; true when the plug-in is loaded.
std::atomic<bool> statusFirstPass{true};

// Serves both the processor's own IPv6 address and the managed list. A number above 2 gives
// "Unknown" instead of being dropped, which keeps the list of sources as long as the list of
// numbers.
std::string addressSourceText(uint16_t source) {
    switch (source) {
        case 0:
            return "Static";
        case 1:
            return "SLAAC";
        case 2:
            return "DHCPv6";
        default:
            return "Unknown";
    }
}
}  // namespace

VRK_ManagementProcessor::VRK_ManagementProcessor(Logger& logger, const std::string& nameSpace,
                                                 const MPMRADataObject& data, const std::string& index,
                                                 MPMRA* mra)
    : _nameSpace(nameSpace), _logger(logger), _data(data), _index(index), _mra(mra) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    pthread_mutex_init(&_mutex, nullptr);
    // Read once, at construction; checkStatusEvents() sends this value with event 5.
    _data.getMPHackerAttemptThreshold(_loginThreshold);
}

VRK_ManagementProcessor::~VRK_ManagementProcessor() {
    _logger.info("dxtor()");
    // No thread may still hold or wait for the mutex here, so gets and the worker must be done
    // with this object first.
    pthread_mutex_destroy(&_mutex);
}

// Reads only the namespace and the index, which no method here changes, so it needs no lock.
CmpiCpp::CmpiObjectPath VRK_ManagementProcessor::_path() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Name", "QZX:" + className + ":" + _index);
    return path;
}

CmpiCpp::CmpiObjectPath VRK_ManagementProcessor::getPath() {
    _logger.info("getPath()");
    return _path();
}

CmpiCpp::CmpiName VRK_ManagementProcessor::getClassName() { return CmpiCpp::CmpiName(className); }

int VRK_ManagementProcessor::getIndex() const {
    // The index text counts from 1 and the result from 0, so "2" gives 1. std::stoi throws on text
    // without a leading number and on one too large for int; both end as -1.
    try {
        return std::stoi(_index) - 1;
    } catch (const std::exception&) {
        return -1;
    }
}

// Each call refreshes the NIC status before applying the rule, so the answer is not one kept from
// an earlier get. Both outputs are overwritten.
void VRK_ManagementProcessor::getOpStatus(int& status, std::string& text) {
    AutoMutex lock(_mutex);
    uint32_t enabled = 3;
    if (_data.getMPEnabled(enabled) != 0) enabled = 3;
    const int nic = _mra->getUpdatedNicStatus(_data);
    _logger.info("nicCond from mpMRA is %d", nic);
    const MPStatus rule = mpStatus(enabled, nic);
    status = rule.operationalStatus;
    text = rule.text;
}

CmpiCpp::CmpiInstance VRK_ManagementProcessor::getInstance() {
    _logger.info("getInstance()");
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // Held to the end, so that every read below, including those in _addAddresses(), sees the same
    // refreshed record. The mutex has default attributes and must not be locked twice by one
    // thread, so getOpStatus() cannot be called from here.
    AutoMutex lock(_mutex);
    uint32_t controllerType = 0;
    if (_data.getMPType(controllerType) != 0) controllerType = 0;
    uint32_t enabled = 3;
    if (_data.getMPEnabled(enabled) != 0) enabled = 3;
    const int nic = _mra->getUpdatedNicStatus(_data);
    _logger.info("nicCond from mpMRA is %d", nic);
    // The refresh happens inside the log call, so removing this line would also stop the address
    // update. Its result is only logged: after a failure the properties come from whatever the
    // record then holds.
    _logger.info("Updating IP Address return Status %d", _mra->getUpdatedMPIPAddresses(_data));

    const MPStatus rule = mpStatus(enabled, nic);
    std::vector<int> opStatus = {rule.operationalStatus};
    std::vector<std::string> descriptions = {"Management Processor Status: " + rule.text};
    // With enabled at 3 only the overall status is reported. Otherwise both arrays gain a second
    // entry, which keeps each status at the same position as its description.
    if (enabled != 3) {
        opStatus.push_back(rule.nicStatus);
        descriptions.push_back("Management Processor NIC Status: " + rule.nicText);
    }

    std::string product;
    _data.getMPProductName(product);
    addStateProperties(instance, mpCaption(product, enabled), "QZE Management Processor - " + product,
                       enabled, rule.health);
    instance.addProperty("CreationClassName", className);
    // Must stay the same text as the Name key in _path().
    instance.addProperty("Name", "QZX:" + className + ":" + _index);
    instance.addProperty("ResetCapability", static_cast<unsigned short>(4));
    instance.addProperty("ControllerType", static_cast<unsigned short>(controllerType));
    instance.addProperty("OperationalStatus", uint16Array(broker, opStatus));
    instance.addProperty("StatusDescriptions", stringArray(broker, descriptions));
    instance.addProperty("Dedicated", uint16Array(broker, {14}));
    _addAddresses(instance);
    instance.addProperty("NICCondition", uint16Array(broker, {nic}));

    std::vector<std::string> managed;
    if (_data.getMPMangdAddr(managed) == 0)
        instance.addProperty("ManagementIPAddresses", stringArray(broker, managed));
    // One vector serves three getters in turn. Each property is added only when its own getter
    // returned 0, so a failed read leaves the property out instead of repeating the previous list.
    std::vector<uint16_t> numbers;
    if (_data.getMPMangdPrefixLength(numbers) == 0)
        instance.addProperty("IPv6AddressPrefixLengths",
                             uint16Array(broker, std::vector<int>(numbers.begin(), numbers.end())));
    if (_data.getMPMangdSource(numbers) == 0) {
        std::vector<std::string> sources;
        for (uint16_t source : numbers) sources.push_back(addressSourceText(source));
        instance.addProperty("IPv6AddressSources", stringArray(broker, sources));
    }
    if (_data.getMPMangdState(numbers) == 0)
        instance.addProperty("IPv6CurrentStates",
                             uint16Array(broker, std::vector<int>(numbers.begin(), numbers.end())));
    return instance;
}

// The identity and address properties, each only when the record has it.
void VRK_ManagementProcessor::_addAddresses(CmpiCpp::CmpiInstance& instance) {
    const CmpiCpp::CmpiBroker broker = localBroker();
    uint32_t number = 0;
    uint16_t small = 0;
    std::string text;
    if (_data.getMPHWVer(number) == 0)
        instance.addProperty("HardwareVersion", static_cast<unsigned int>(number));
    if (_data.getMPUID(text) == 0) instance.addProperty("UniqueIdentifier", text);
    if (_data.getMPHostName(text) == 0) instance.addProperty("HostName", text);
    if (_data.getMPIPv6Addr(text) == 0) instance.addProperty("IPv6Address", text);
    if (_data.getMPIPv6SubnetPrefixLength(small) == 0)
        instance.addProperty("IPv6SubnetPrefixLength", static_cast<unsigned short>(small));
    std::string ipv6;
    // The source is reported only together with an address, since alone it would describe nothing.
    if (_data.getMPIPv6Addr(ipv6) == 0 && _data.getMPIPv6AddressSource(small) == 0)
        instance.addProperty("IPv6AddressSource", addressSourceText(small));
    if (_data.getMPIPv6CurrentState(small) == 0)
        instance.addProperty("IPv6CurrentState", static_cast<unsigned short>(small));
    // The IPv4 address goes out under two names, while the IPv6 address has only its own.
    if (_data.getMPIPv4Addr(text) == 0) {
        instance.addProperty("IPAddress", text);
        instance.addProperty("IPv4Address", text);
    }
    if (_data.getMPIPv4SubnetMask(text) == 0) instance.addProperty("IPv4SubnetMask", text);
    if (_data.getMPPermanentAddr(text) == 0) instance.addProperty("PermanentAddress", text);
    // IPv4 comes before IPv6 and either may be absent: with only an IPv6 gateway the array has one
    // entry, so the position does not tell the address family.
    std::vector<std::string> gateways;
    if (_data.getMPIPv4GatewayAddr(text) == 0) gateways.push_back(text);
    if (_data.getMPIPv6GatewayAddr(text) == 0) gateways.push_back(text);
    if (!gateways.empty()) instance.addProperty("GatewayIPAddresses", stringArray(broker, gateways));
    // A URL can carry a password, so the raw text must not go into the instance.
    if (_data.getMPURL(text) == 0) instance.addProperty("URL", withoutUriPassword(text));
    std::vector<uint16_t> protocols;
    if (_data.getMPProtocols(protocols) == 0)
        instance.addProperty("SupportedProtocols",
                             uint16Array(broker, std::vector<int>(protocols.begin(), protocols.end())));
}

void VRK_ManagementProcessor::checkStatusEvents(bool indicationsEnabled,
                                                const CmpiCpp::CmpiContext& context) {
    VRK_MPIndication sender(_logger, _nameSpace);
    if (!indicationsEnabled) return;

    // Decide under the lock, send after it: delivery may take a while.
    std::vector<std::pair<int, int>> events;
    {
        AutoMutex lock(_mutex);
        bool exceeded0 = false, interface0 = false;
        uint32_t selfTest0 = 0;
        // The old values have to be read before getUpdatedMPStatus() overwrites them in _data; a
        // getter that sets nothing leaves false or 0.
        _data.getMPHackerAttemptThresholdExceeded(exceeded0);
        _data.getMPSelfTestError(selfTest0);
        _data.getMPInterfaceError(interface0);

        bool expected = true;
        // Just one call, over all processors, wins this exchange. It reports what the record
        // already holds, without a refresh; later calls compare old with new values, and send
        // nothing if the refresh fails.
        if (statusFirstPass.compare_exchange_strong(expected, false)) {
            if (exceeded0) events.push_back({5, _loginThreshold});
            if (selfTest0 != 0) events.push_back({6, static_cast<int>(selfTest0)});
        } else if (_mra->getUpdatedMPStatus(_data) == 0) {
            bool exceeded1 = false, interface1 = false;
            uint32_t selfTest1 = 0;
            _data.getMPHackerAttemptThresholdExceeded(exceeded1);
            _data.getMPSelfTestError(selfTest1);
            _data.getMPInterfaceError(interface1);
            // Sent on the change from false to true; while the threshold stays exceeded nothing
            // more is sent.
            if (exceeded1 && exceeded1 != exceeded0) events.push_back({5, _loginThreshold});
            // A self-test result going from 0 to 4 sends event 6 with value 4; going on from 4 to
            // 8 sends nothing, as the error was already there.
            if (selfTest0 == 0 && selfTest1 != 0) events.push_back({6, static_cast<int>(selfTest1)});
            // The interface error must show in two successive readings before event 7 goes out:
            // false, true, true, true gives one event, at the third reading.
            if (interface0 && interface1 && !_interfaceErrorReported) {
                _interfaceErrorReported = true;
                events.push_back({7, 0});
            }
            // A change in either direction clears the flag, so the next lasting error is reported
            // again.
            if (interface0 != interface1) _interfaceErrorReported = false;
        }
    }
    // Events go out in the order found, 5 before 6 before 7. Event 7 passes 0 because its trap
    // carries no value.
    for (const auto& event : events) sender.sendIndication(event.first, "", "", context, event.second);
}

}  // namespace VRK

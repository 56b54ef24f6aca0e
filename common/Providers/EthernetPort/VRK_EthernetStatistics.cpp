/*
 * Publishes the traffic and error counters of one port. getInstance first writes the key and the
 * descriptive texts, then refreshes its port object, reads the counters into a local structure and
 * adds them only if that read worked. The port number given to the constructor names the object in
 * its path, while the controller number appears only in the description.
 */
#include "VRK_EthernetStatistics.h"

#include "EthernetText.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_EthernetStatistics");
}  // namespace

VRK_EthernetStatistics::VRK_EthernetStatistics(Logger& logger, const std::string& nameSpace,
                                               const int& portNumber, const int& controllerNumber,
                                               const EthernetPort& port)
    : _nameSpace(nameSpace),
      _logger(logger),
      _instanceNumber(portNumber),
      _controllerNumber(controllerNumber),
      _port(port) {
    // The class name is appended before the first message, so that "cxtor()" is logged with it.
    _logger.appendLogSource(":" + className);
    _logger.info("cxtor()");
}

VRK_EthernetStatistics::~VRK_EthernetStatistics() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_EthernetStatistics::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_EthernetStatistics::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", eth::numberedKey(className, _instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_EthernetStatistics::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("InstanceID", eth::numberedKey(className, _instanceNumber));
    // Preset because the result of the next call is not checked: the general text remains if the
    // call leaves caption alone.
    std::string caption = "Ethernet Port";
    _port.getPortPciProductStr(caption);
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    // The number in the text is asked of the port and is not _instanceNumber. Port 2 of controller
    // 3 gives "Ethernet port 2 on ethernet controller 3".
    uint16_t number = 0;
    _port.getPortNumber(number);
    instance.addProperty("Description", "Ethernet port " + std::to_string(number) +
                                            " on ethernet controller " + std::to_string(_controllerNumber));
    // Comes before getEthStats, so that the counters are asked of the refreshed port and not of
    // its state at construction.
    _port.refresh();
    ethStats_st s;
    // The fields of s are used only where read is true, here for the time and below for the
    // counters.
    const bool read = _port.getEthStats(s) == 0;
    if (read) instance.addProperty("StatisticTime", CmpiCpp::makeCmpiDateTime(broker, s.sampleTime));
    // The last argument makes this an interval of zero length, not a point in time.
    instance.addProperty("SampleInterval", CmpiCpp::makeCmpiDateTime(broker, 0ULL, true));
    if (!read) {
        // The driver did not answer: no counters and no read time rather
        // than stale ones; the fixed sample interval stays.
        _logger.warn("no statistics of %s could be read", caption.c_str());
        return instance;
    }
    instance.addProperty("BytesTransmitted", static_cast<unsigned long long>(s.bytesTransmitted));
    instance.addProperty("BytesReceived", static_cast<unsigned long long>(s.bytesReceived));
    instance.addProperty("PacketsTransmitted", static_cast<unsigned long long>(s.packetsTransmitted));
    instance.addProperty("PacketsReceived", static_cast<unsigned long long>(s.packetsReceived));
    // Error counters are published with 32 bits and the traffic counters above with 64. The cast
    // keeps the low 32 bits, so a count of 4294967296 would appear as 0.
    instance.addProperty("AlignmentErrors", static_cast<unsigned int>(s.alignmentErrors));
    instance.addProperty("FCSErrors", static_cast<unsigned int>(s.fcsErrors));
    instance.addProperty("SingleCollisionFrames", static_cast<unsigned int>(s.singleCollisionFrames));
    instance.addProperty("MultipleCollisionFrames", static_cast<unsigned int>(s.multipleCollisionFrames));
    instance.addProperty("DeferredTransmissions", static_cast<unsigned int>(s.deferredTransmissions));
    instance.addProperty("LateCollisions", static_cast<unsigned int>(s.lateCollisions));
    instance.addProperty("ExcessiveCollisions", static_cast<unsigned int>(s.excessiveCollisions));
    instance.addProperty("InternalMACTransmitErrors", static_cast<unsigned int>(s.internalMACTransmitErrors));
    instance.addProperty("InternalMACReceiveErrors", static_cast<unsigned int>(s.internalMACReceiveErrors));
    return instance;
}

}  // namespace VRK

/*
 * Publishes the traffic and error counters of one Fibre Channel port as a CMPI instance.
 * getInstance() builds the path, refreshes the adapter, looks the port up and copies its counters,
 * so each call returns newly read totals and not differences since the last call.
 */
#include "VRK_FCHBAFCPortStatistics.h"

#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAFCPortStatistics";

// Counters are the HBA's running totals; one transmission word is 4 bytes.
unsigned long long counter(int64_t value) { return static_cast<unsigned long long>(value); }
}  // namespace

VRK_FCHBAFCPortStatistics::VRK_FCHBAFCPortStatistics(Logger& logger, const std::string& nameSpace,
                                                     FcHbaAdapter* adapter, unsigned int portIndex)
    : FCHBAPortView(logger, nameSpace, className, adapter, portIndex) {}

// The key is nodePortName(), which VRK_FCHBAFCPort also uses as its DeviceID.
CmpiCpp::CmpiObjectPath VRK_FCHBAFCPortStatistics::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", nodePortName());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAFCPortStatistics::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("ElementName", _adapter->getModelDescription());
    _adapter->updateAll();
    instance.addProperty("InstanceID", nodePortName());
    // A zero interval, not a point in time: the final argument selects the interval form.
    instance.addProperty("SampleInterval", CmpiCpp::makeCmpiDateTime(broker, 0ULL, true));
    const FcHbaPort* p = port();
    // A port that is not reported yields an instance without counters, so a reader can tell
    // missing data from counters that are really zero.
    if (!p) return instance;
    instance.addProperty("BytesTransmitted", counter(p->getTxWords()) * 4);
    instance.addProperty("BytesReceived", counter(p->getRxWords()) * 4);
    instance.addProperty("PacketsTransmitted", counter(p->getTxFrames()));
    instance.addProperty("PacketsReceived", counter(p->getRxFrames()));
    instance.addProperty("CRCErrors", counter(p->getInvalidCRCCount()));
    instance.addProperty("DumpedFrames", counter(p->getDumpedFrames()));
    instance.addProperty("ErrorFrames", counter(p->getErrorFrames()));
    instance.addProperty("InvalidTransmissionWords", counter(p->getInvalidTxWordCount()));
    instance.addProperty("LinkFailures", counter(p->getLinkFailureCount()));
    instance.addProperty("LIPCount", counter(p->getLIPCount()));
    instance.addProperty("LossOfSignalCounter", counter(p->getLossOfSignalCount()));
    instance.addProperty("LossOfSyncCounter", counter(p->getLossOfSyncCount()));
    instance.addProperty("NOSCount", counter(p->getNOSCount()));
    instance.addProperty("PrimitiveSeqProtocolErrCount", counter(p->getPrimitiveSeqProtocolErrCount()));
    return instance;
}

}  // namespace VRK

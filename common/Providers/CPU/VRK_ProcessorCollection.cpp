/*
 * Publishes the processor packages as one CIM collection whose status arrays hold a group value
 * followed by the member values. The constructor takes ownership of the data library and lends the
 * caller a plain pointer to it. getInstance asks _memberStatuses for the cached list, which the
 * first call fills by walking the library, and then folds that list through groupRule.
 */
#include "VRK_ProcessorCollection.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_ProcessorCollection");
const std::string instanceId("QZX:VRK_ProcessorCollection-1");
}  // namespace

VRK_ProcessorCollection::VRK_ProcessorCollection(Logger& logger, const std::string& nameSpace,
                                                 CPUMRA*& cpuMRA)
    : _nameSpace(nameSpace) {
    _cpuMRA.reset(cpuMRAFactory(logger));
    // The pointer handed out is borrowed: the library dies with this collection, so users of the
    // pointer must be gone before it.
    cpuMRA = _cpuMRA.get();
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ProcessorCollection::~VRK_ProcessorCollection() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_ProcessorCollection::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_ProcessorCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId);
    return path;
}

// Returns the worse of two statuses, ranked from mild to grave as OK, UNKNOWN, STOPPED, DEGRADED,
// PREDICTIVE_FAILURE, ERROR. For example OK, STOPPED, DEGRADED, OK folds to DEGRADED. ERROR is
// final, whatever follows.
operationalStatus VRK_ProcessorCollection::groupRule(operationalStatus c, operationalStatus m) {
    switch (c) {
        case OPSTATUS_UNKNOWN:
            return m == OPSTATUS_OK ? c : m;
        case OPSTATUS_DEGRADED:
            return (m == OPSTATUS_UNKNOWN || m == OPSTATUS_OK || m == OPSTATUS_STOPPED) ? c : m;
        case OPSTATUS_PREDICTIVE_FAILURE:
            return (m == OPSTATUS_UNKNOWN || m == OPSTATUS_OK || m == OPSTATUS_DEGRADED ||
                    m == OPSTATUS_STOPPED)
                       ? c
                       : m;
        case OPSTATUS_ERROR:
            return c;
        case OPSTATUS_STOPPED:
            return (m == OPSTATUS_UNKNOWN || m == OPSTATUS_OK) ? c : m;
        // OK lands here, so the next member replaces it whatever its status is.
        default:
            return m;
    }
}

const std::vector<operationalStatus>& VRK_ProcessorCollection::_memberStatuses() {
    // Threads arriving during the walk wait for its end, so the reference returned below is to a
    // finished list.
    std::call_once(_membersRead, [this] {
        CPUMRADataObject record(_logger);
        for (int rc = _cpuMRA->getFirstData(false, record); rc == 0;
             rc = _cpuMRA->getNextData(false, record)) {
            operationalStatus status = OPSTATUS_UNKNOWN;
            // A record without a readable status still gets an entry, as UNKNOWN, so the list
            // keeps one entry for each record.
            if (record.getOperationalStatus(status) != 0) status = OPSTATUS_UNKNOWN;
            _members.push_back(status);
        }
    });
    return _members;
}

CmpiCpp::CmpiInstance VRK_ProcessorCollection::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("InstanceID", instanceId);
    instance.addProperty("Caption", "Processor Package Collection");
    instance.addProperty("ElementName", className);
    instance.addProperty("Description", "A collection of processor packages with group aggregate status");

    const std::vector<operationalStatus>& members = _memberStatuses();
    // OK is the mildest rank, so it does not hide a member's status, and a collection without
    // members reports OK.
    operationalStatus consolidated = OPSTATUS_OK;
    for (operationalStatus m : members) consolidated = groupRule(consolidated, m);
    std::vector<int> statuses{static_cast<int>(consolidated)};
    std::vector<std::string> texts{opstatusToString(consolidated)};
    for (operationalStatus m : members) {
        statuses.push_back(static_cast<int>(m));
        texts.push_back(opstatusToString(m));
    }
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, statuses));
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, texts));
    return instance;
}

}  // namespace VRK

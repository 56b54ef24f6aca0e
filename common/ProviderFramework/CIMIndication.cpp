#include "CIMIndication.h"

#include <atomic>

#include "CmpiBroker.h"
#include "CmpiDateTime.h"
#include "LocalPath.h"
#include "SystemInfo.h"
#include "VRKUtil.h"

namespace VRK {
namespace {

// The last sequence number handed out.  Indications are built on many
// threads of one process at once, so taking the next number is one atomic
// step; after 4294967295 it wraps to 0.
std::atomic<uint32_t> lastIndicationId{0};

}  // namespace

CIMIndication::CIMIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                             int perceivedSeverity) {
    this->logger = logger;
    this->logger.info("CIMIndication cxtor()");
    this->className = className;
    this->nameSpace = nameSpace;
    this->perceivedSeverity = perceivedSeverity;
    id = lastIndicationId.fetch_add(1, std::memory_order_relaxed) + 1;
}

CIMIndication::~CIMIndication() = default;

CmpiCpp::CmpiObjectPath CIMIndication::getPath() { return newLocalPath(nameSpace, className); }

void CIMIndication::addProperties(CmpiCpp::CmpiInstance& instance) {
    logger.info("CIMIndication.addProperties()");
    CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("IndicationIdentifier", "VRK:" + className + ":" + std::to_string(id));
    instance.addProperty("PerceivedSeverity", static_cast<unsigned short>(perceivedSeverity));
    instance.addProperty("IndicationTime", CmpiCpp::makeCmpiDateTime(broker, sys::now()));
}

}  // namespace VRK

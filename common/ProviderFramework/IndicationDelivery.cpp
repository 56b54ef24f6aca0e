#include "IndicationDelivery.h"

#include "LocalPath.h"

namespace VRK {

void deliverIndication(Logger& logger, const CmpiCpp::CmpiContext& context, const std::string& nameSpace,
                       const CmpiCpp::CmpiInstance& instance) {
    try {
        CmpiCpp::CmpiMBService(localBroker(), logger).deliverIndication(context, nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace VRK

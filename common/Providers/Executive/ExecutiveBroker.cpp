#include "ExecutiveBroker.h"

namespace VRK {
namespace executive {

bool restartEntryDeclared(const CMPIBroker* broker) { return VRK_CMPI_providerRestartDeclared(broker) != 0; }

CMPIStatus requestProviderRestart(const CMPIBroker* broker, const CMPIContext* context) {
    return broker->bft->restartProviders(broker, context);
}

}  // namespace executive
}  // namespace VRK

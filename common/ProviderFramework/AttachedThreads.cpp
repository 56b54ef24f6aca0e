#include "AttachedThreads.h"

namespace VRK {
namespace threads {

CMPIContext* prepareThreadContext(const CMPIBroker* broker, const CMPIContext* requestContext) {
    if (!broker || !broker->bft || !broker->bft->prepareAttachThread) return nullptr;
    return broker->bft->prepareAttachThread(broker, requestContext);
}

void markExecutiveContext(CMPIContext* context) {
    if (!context || !context->ft || !context->ft->addEntry) return;
    CMPIValue value;
    value.boolean = 1;
    context->ft->addEntry(context, "vrkexecutive", &value, CMPI_boolean);
}

int attachThread(const CMPIBroker* broker, const CMPIContext* context) {
    if (!broker || !broker->bft || !broker->bft->attachThread) return CMPI_RC_ERR_NOT_SUPPORTED;
    return broker->bft->attachThread(broker, context).rc;
}

}  // namespace threads
}  // namespace VRK

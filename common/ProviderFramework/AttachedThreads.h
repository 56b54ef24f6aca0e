// Threads of a plug-in's own that call into the object manager: the context
// they attach with is prepared from a request's context through the broker's
// function table, marked as the suite's own, and attached in the thread.
#pragma once

#include "CmpiCpp.h"

namespace VRK {
namespace threads {

// A new context another thread may attach with, made from the triggering
// request's context; null when the broker gives none.
CMPIContext* prepareThreadContext(const CMPIBroker* broker, const CMPIContext* requestContext);
// Adds the boolean entry "vrkexecutive" = true; the outcome is not examined.
void markExecutiveContext(CMPIContext* context);
// Attaches the calling thread; the CMPI return code (0 attached).
int attachThread(const CMPIBroker* broker, const CMPIContext* context);

}  // namespace threads
}  // namespace VRK

// The executive's calls made straight through the object manager's CMPI
// function tables: preparing and attaching its thread, marking the thread's
// context, and the provider-restart entry.
#pragma once

#include "CmpiCpp.h"

namespace VRK {
namespace executive {

// A new context another thread may attach with, made from the triggering
// request's context; null when the broker gives none.
CMPIContext* prepareThreadContext(const CMPIBroker* broker, const CMPIContext* requestContext);
// Adds the boolean entry "vrkexecutive" = true; the outcome is not examined.
void markExecutiveContext(CMPIContext* context);
// Attaches the calling thread; the CMPI return code (0 attached).
int attachThread(const CMPIBroker* broker, const CMPIContext* context);

// True when the broker declares the provider-restart entry.  The slot that
// follows the standard broker functions is ours only on a broker that says
// so: on others it is absent or holds another function.
bool restartEntryDeclared(const CMPIBroker* broker);
// Calls the declared entry; only after restartEntryDeclared().
CMPIStatus requestProviderRestart(const CMPIBroker* broker, const CMPIContext* context);

}  // namespace executive
}  // namespace VRK

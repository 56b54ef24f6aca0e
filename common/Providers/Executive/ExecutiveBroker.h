// The executive's call of the provider-restart entry, made straight through
// the object manager's broker table (its thread's context and attach are the
// framework's, AttachedThreads.h).
#pragma once

#include "CmpiCpp.h"

namespace VRK {
namespace executive {

// True when the broker declares the provider-restart entry.  The slot that
// follows the standard broker functions is ours only on a broker that says
// so: on others it is absent or holds another function.
bool restartEntryDeclared(const CMPIBroker* broker);
// Calls the declared entry; only after restartEntryDeclared().
CMPIStatus requestProviderRestart(const CMPIBroker* broker, const CMPIContext* context);

}  // namespace executive
}  // namespace VRK

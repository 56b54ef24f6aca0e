// Entry points of the Fibre Channel HBA plug-in; its log source carries the
// process id.
#include "ProviderSkeleton.h"
#include "VRKFCHBAProvider.h"
#include "VRK_AutoStartFCHBA.h"

VRK_PROVIDER_SKELETON_WITH_PID("VRKFCHBA", VRK::VRKFCHBAProvider, VRK::VRK_AutoStartFCHBA)

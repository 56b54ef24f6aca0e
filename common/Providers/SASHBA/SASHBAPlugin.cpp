// Entry points of the SAS HBA plug-in; its log source carries the process id.
#include "ProviderSkeleton.h"
#include "VRKSASHBAProvider.h"
#include "VRK_AutoStartSASHBA.h"

VRK_PROVIDER_SKELETON_WITH_PID("VRKSASHBA", VRK::VRKSASHBAProvider, VRK::VRK_AutoStartSASHBA)

// Entry points of the memory plug-in.
#include "ProviderSkeleton.h"
#include "VRKMemoryProvider.h"
#include "VRK_AutoStartMemory.h"

VRK_PROVIDER_SKELETON("VRKMemory", VRK::VRKMemoryProvider, VRK::VRK_AutoStartMemory)

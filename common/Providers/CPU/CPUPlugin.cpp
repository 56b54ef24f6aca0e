// Entry points of the processor plug-in.
#include "ProviderSkeleton.h"
#include "VRKCPUProvider.h"
#include "VRK_AutoStartCPU.h"

VRK_PROVIDER_SKELETON("VRKCPU", VRK::VRKCPUProvider, VRK::VRK_AutoStartCPU)

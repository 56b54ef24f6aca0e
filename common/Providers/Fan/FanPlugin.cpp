// Entry points of the fan plug-in.
#include "ProviderSkeleton.h"
#include "VRKFanProvider.h"
#include "VRK_AutoStartFan.h"

VRK_PROVIDER_SKELETON("VRKFan", VRK::VRKFanProvider, VRK::VRK_AutoStartFan)

// Entry points of the management-processor plug-in.
#include "ProviderSkeleton.h"
#include "VRKMPLiteProvider.h"
#include "VRK_AutoStartMP.h"

VRK_PROVIDER_SKELETON("VRKMPLite", VRK::VRKMPLiteProvider, VRK::VRK_AutoStartMP)

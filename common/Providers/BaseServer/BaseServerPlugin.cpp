// Entry points of the base-server plug-in.
#include "ProviderSkeleton.h"
#include "VRKBaseServerProvider.h"
#include "VRK_AutoStartBaseServer.h"

VRK_PROVIDER_SKELETON("VRKBaseServer", VRK::VRKBaseServerProvider, VRK::VRK_AutoStartBaseServer)

// Entry points of the Ethernet plug-in.
#include "ProviderSkeleton.h"
#include "VRKEthernetPortProvider.h"
#include "VRK_AutoStartEthernetPort.h"

VRK_PROVIDER_SKELETON("VRKEthernetPort", VRK::VRKEthernetPortProvider, VRK::VRK_AutoStartEthernetPort)

// Entry points of the PCI plug-in.
#include "ProviderSkeleton.h"
#include "VRKPCIProvider.h"
#include "VRK_AutoStartPCI.h"

VRK_PROVIDER_SKELETON("VRKPCI", VRK::VRKPCIProvider, VRK::VRK_AutoStartPCI)

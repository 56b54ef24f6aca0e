// Entry points of the power-supply plug-in.
#include "ProviderSkeleton.h"
#include "VRKPowerSupplyProvider.h"
#include "VRK_AutoStartPowerSupply.h"

VRK_PROVIDER_SKELETON("VRKPowerSupply", VRK::VRKPowerSupplyProvider, VRK::VRK_AutoStartPowerSupply)

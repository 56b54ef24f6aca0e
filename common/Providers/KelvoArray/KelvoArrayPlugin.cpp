// Entry points of the array-controller plug-in.
#include "ProviderSkeleton.h"
#include "VRKKelvoArrayProvider.h"
#include "VRK_AutoStartKelvoArray.h"

VRK_PROVIDER_SKELETON("VRKKelvoArray", VRK::VRKKelvoArrayProvider, VRK::VRK_AutoStartKelvoArray)

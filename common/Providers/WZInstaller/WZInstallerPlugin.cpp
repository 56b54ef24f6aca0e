// Entry points of the component installer plug-in.
#include "ProviderSkeleton.h"
#include "VRKWZInstallerProvider.h"
#include "VRK_AutoStartWZInstaller.h"

VRK_PROVIDER_SKELETON("VRKWZInstaller", VRK::VRKWZInstallerProvider, VRK::VRK_AutoStartWZInstaller)

// The profile-registration plug-in: the shared skeleton with this plug-in's
// provider and auto-start classes.
#include "ProviderSkeleton.h"
#include "VRKProfileRegistrationProvider.h"
#include "VRK_AutoStartProfileRegistration.h"

VRK_PROVIDER_SKELETON("VRKProfileRegistration", VRK::VRKProfileRegistrationProvider,
                      VRK::VRK_AutoStartProfileRegistration)

// The profile-registration plug-in: the shared skeleton with this plug-in's
// provider and auto-start classes; it sends no indications, so its
// indication entry point hands out no table.
#include "ProviderSkeleton.h"
#include "VRKProfileRegistrationProvider.h"
#include "VRK_AutoStartProfileRegistration.h"

VRK_PROVIDER_SKELETON_WITHOUT_INDICATIONS("VRKProfileRegistration", VRK::VRKProfileRegistrationProvider,
                                          VRK::VRK_AutoStartProfileRegistration)

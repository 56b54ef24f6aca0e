// The executive plug-in: no auto-start instance, so its chain is
// LoggedProvider -> [PerfmonDecorator ->] VRKExecutiveProvider, made at the
// object manager's first entry-point call.
#include "ProviderSkeleton.h"
#include "VRKExecutiveProvider.h"

VRK_PROVIDER_SKELETON_NO_AUTOSTART("VRKExecutive", VRK::VRKExecutiveProvider)

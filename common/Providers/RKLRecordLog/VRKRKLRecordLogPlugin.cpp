// The management-log plug-in: the shared skeleton with this plug-in's
// provider and auto-start classes.
#include "ProviderSkeleton.h"
#include "VRKRKLRecordLogProvider.h"
#include "VRK_AutoStartRKL.h"

VRK_PROVIDER_SKELETON("VRKRKLRecordLog", VRK::VRKRKLRecordLogProvider, VRK::VRK_AutoStartRKL)

// Entry points of the sensor plug-in.
#include "ProviderSkeleton.h"
#include "VRKSensorProvider.h"
#include "VRK_AutoStartSensor.h"

VRK_PROVIDER_SKELETON("VRKSensor", VRK::VRKSensorProvider, VRK::VRK_AutoStartSensor)

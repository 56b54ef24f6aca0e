// The skeleton's fixture plug-in without an auto-start instance,
// libVRKSkeletonFixtureNoAutostart: its provider class has only the instance
// and indication faces.
#include "SkeletonFixture.h"

VRK_PROVIDER_SKELETON_NO_AUTOSTART("VRKSkeletonFixtureNoAutostart", FixtureProvider)
VRK_SKELETON_FIXTURE_CONTROLS()

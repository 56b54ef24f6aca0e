// The two globals of the plug-in this code is linked into, defined once per
// plug-in by its skeleton (ProviderSkeleton.h).  Hidden, so every plug-in
// reads its own even when several are loaded into one process.
#pragma once

#include <string>

#define VRK_PLUGIN_LOCAL __attribute__((visibility("hidden")))

namespace VRK {
namespace plugin {

// The provider name ("VRKBaseServer") the plug-in answers to.
VRK_PLUGIN_LOCAL extern const std::string providerName;
// The namespace of every object the plug-in publishes ("root/qzx").
VRK_PLUGIN_LOCAL extern const std::string nameSpace;

}  // namespace plugin
}  // namespace VRK

// The one mapping for fixed system paths.
//
// Every fixed path the suite opens ("/vmfs/devices/char/mem/smbios",
// "/proc/bus/pci/...", "/etc/cim/<store>.txt", "/tmp/VRK.test", the install
// directory, device nodes) goes through mapPath().  In the simulator build a
// root directory taken from the environment variable VRK_ROOT is put in front
// of the path, so a simulated server is one directory; a build for the real
// platform opens the paths unchanged.
#pragma once

#include <string>

namespace VRK {
namespace sys {

// The root in force: VRK_ROOT (simulator build only), or "" for none.
std::string root();

// Replaces the root for this process (tests); "" removes it.  Overrides VRK_ROOT.
void setRoot(const std::string& root);

// The path to open for a fixed system path.
std::string mapPath(const std::string& fixedPath);

}  // namespace sys
}  // namespace VRK

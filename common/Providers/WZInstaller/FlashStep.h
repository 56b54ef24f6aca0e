// The flash step of a job: the package's signature, unpacking, the match of
// the running operating system against the package's description, the
// package's libraries staged in "/var/tvx/lib/", and the call of its flash
// library's "esxi_flash".
//
// The package is opened once and everything after comes from that
// descriptor: the signature is checked on it, it is unpacked from it, and
// what was unpacked is reached through the unpack directory's descriptor.
// What a flash step loads and runs is therefore what was verified, however
// the files in the work directory are replaced meanwhile.
#pragma once

#include <string>
#include <vector>

#include "InstallerSettings.h"
#include "Logger.h"

namespace VRK {
namespace wz {

// `packageFile` and `unpackDir` are mapped paths; the flash library gets
// them (and the options) at full length.  Code 0 and "OK", or 1 to 7 and the
// reason.  The package and its signature are gone afterwards, and so are
// the staged libraries.
void executeFlasher(Logger& logger, const std::string& uri, const std::string& packageFile,
                    const std::string& unpackDir, const std::vector<std::string>& options,
                    const InstallerSettings& settings, int& code, std::string& text);

// For tests: called on the job thread as a flash step passes each of its
// moments after the signature check ("verified", "unpacked", "staged": just
// before the flash library is loaded); null for none.  Exported by its C
// name: a test finds it with dlsym in the plug-in the host loaded (C names
// are global, hence the plug-in's prefix).
extern "C" __attribute__((visibility("default"))) void VRKWZInstaller_setFlashStepObserver(
    void (*observer)(const char* moment));

}  // namespace wz
}  // namespace VRK

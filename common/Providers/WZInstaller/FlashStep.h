// The flash step of a job: the package's signature, unpacking, the match of
// the running operating system against the package's description, the
// package's libraries staged in "/var/tvx/lib/", and the call of its flash
// library's "esxi_flash".
#pragma once

#include <string>
#include <vector>

#include "InstallerSettings.h"
#include "Logger.h"

namespace VRK {
namespace wz {

extern const char* const libraryDirectory;

// Removes every entry of "/var/tvx/lib/" (the directory stays).
void clearLibraryDirectory(Logger& logger);

// `packageFile` and `unpackDir` are mapped paths; the flash library gets
// them (and the options) at full length.  Code 0 and "OK", or 1 to 7 and the
// reason.  The package and its signature are gone afterwards, and so are
// the staged libraries.
void executeFlasher(Logger& logger, const std::string& uri, const std::string& packageFile,
                    const std::string& unpackDir, const std::vector<std::string>& options,
                    const InstallerSettings& settings, int& code, std::string& text);

// Copies the shared libraries of `dir` (names holding ".so", "flash.so"
// aside) into "/var/tvx/lib/"; each complete copy is added to `copied`, a
// partial one is removed at once.
void copyLibraries(Logger& logger, const std::string& dir, std::vector<std::string>& copied);

}  // namespace wz
}  // namespace VRK

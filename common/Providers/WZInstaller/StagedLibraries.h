// The libraries a flash step stages in "/var/tvx/lib/", the directory the
// loader searches for the flash library's own dependencies (the plug-in's
// run path).  Everything is copied from descriptors of the unpacked
// package, so what is staged is what was verified, whatever happens to the
// unpack directory's path meanwhile.
#pragma once

#include <string>
#include <vector>

#include "Logger.h"

namespace VRK {
namespace wz {

extern const char* const libraryDirectory;

// Removes every entry of "/var/tvx/lib/" (the directory stays).
void clearLibraryDirectory(Logger& logger);

// The files staged by one flash step, removed when it goes (or earlier,
// with removeAll).
class StagedLibraries {
public:
    StagedLibraries() = default;
    StagedLibraries(const StagedLibraries&) = delete;
    StagedLibraries& operator=(const StagedLibraries&) = delete;
    ~StagedLibraries() { removeAll(); }

    void add(const std::string& path) { _paths.push_back(path); }
    const std::vector<std::string>& paths() const { return _paths; }
    void removeAll();

private:
    std::vector<std::string> _paths;
};

// Copies the shared libraries of the directory open at `dirFd` (names
// holding ".so", "flash.so" aside), in the directory's own order, into
// "/var/tvx/lib/"; `dir` names the directory in the log.  Each complete copy
// is added to `staged`; a partial one is removed at once.  A `dirFd` below 0
// is a directory that is not there.
void copyLibraries(Logger& logger, int dirFd, const std::string& dir, StagedLibraries& staged);

// Copies the flash library open at `fd` into "/var/tvx/lib/" under a name
// of its own (a fresh one for every step, so the loader never takes it for
// one it loaded before), mode 0700, and adds it to `staged`.  The copy's
// path, or "" when it could not be written whole.
std::string stageFlashLibrary(int fd, StagedLibraries& staged);

}  // namespace wz
}  // namespace VRK

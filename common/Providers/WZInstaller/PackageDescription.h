// Reading an update package's two description files: the supported
// operating systems in "<base>.xml" and the operating-system map in
// "<base>.vmcfg".  Both are read in pieces of at most 127 characters (a
// longer line is split), as the packages have always been written.
#pragma once

#include <cstdio>
#include <string>

#include "Logger.h"

namespace VRK {
namespace wz {

// True when a piece of the description lists `release` (major.minor) for
// the hypervisor platform:
//   <supported_operating_system ... platform="vmware_esx_server" ... major="5" ... minor="1" ...>
// with major before minor and digits only.  `ended` turns true at the end
// of the list.
bool descriptionPieceMatches(Logger& logger, const std::string& piece, const std::string& release,
                             bool& ended);
// Reads the open description file until a piece matches or the list ends.
bool descriptionListsRelease(Logger& logger, std::FILE* file, const std::string& release);

// One piece of the map: "<release> = ./<dir>".  True when it names
// `release` with an acceptable directory; `osDir` is then "" for "./" or "/"
// and the name.
bool mapPieceSelects(Logger& logger, const std::string& piece, const std::string& release,
                     std::string& osDir);
// Reads the open map until a piece is accepted.
bool mapSelectsDirectory(Logger& logger, std::FILE* file, const std::string& release, std::string& osDir);

}  // namespace wz
}  // namespace VRK

// libFuzzer target: any bytes as a package's "<base>.xml" and "<base>.vmcfg".
// A directory the map selects must stay below the unpack directory: empty,
// or "/" and a name without "..".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Logger.h"
#include "PackageDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Logger logger(std::string("fuzz"));
    for (int pass = 0; pass < 2; ++pass) {
        std::FILE* f = ::fmemopen(const_cast<std::uint8_t*>(data), size, "r");
        if (!f) return 0;
        if (pass == 0) {
            VRK::wz::descriptionListsRelease(logger, f, "5.1");
        } else {
            std::string osDir;
            if (VRK::wz::mapSelectsDirectory(logger, f, "5.1", osDir) && !osDir.empty() &&
                (osDir[0] != '/' || osDir.find("..") != std::string::npos))
                std::abort();
        }
        std::fclose(f);
    }
    return 0;
}

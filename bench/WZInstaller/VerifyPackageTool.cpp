// Checks a package's detached signature against the trusted keys under the
// root (VRK_ROOT): VerifyPackageTool PACKAGE SIGNATURE.  Exit status 0 when
// it verifies.
#include <fcntl.h>

#include <cstdio>
#include <string>

#include "FileDescriptor.h"
#include "Logger.h"
#include "PackageSignature.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PACKAGE SIGNATURE\n", argv[0]);
        return 2;
    }
    Logger logger(std::string("verify"));
    const VRK::wz::FileDescriptor package(::open(argv[1], O_RDONLY | O_CLOEXEC));
    if (!package.valid()) {
        std::fprintf(stderr, "%s: cannot open %s\n", argv[0], argv[1]);
        return 1;
    }
    return VRK::wz::packageSignatureVerifies(logger, package.get(), argv[2]) ? 0 : 1;
}

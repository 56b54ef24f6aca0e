// Checks a package's detached signature against the trusted keys under the
// root (VRK_ROOT): VerifyPackageTool PACKAGE SIGNATURE.  Exit status 0 when
// it verifies.
#include <cstdio>
#include <string>

#include "Logger.h"
#include "PackageSignature.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PACKAGE SIGNATURE\n", argv[0]);
        return 2;
    }
    Logger logger(std::string("verify"));
    return VRK::wz::packageSignatureVerifies(logger, argv[1], argv[2]) ? 0 : 1;
}

// Unpacks one update package: UnpackPackageTool PACKAGE UNPACK-DIR.  Exit
// status 0 when the package unpacked.
#include <cstdio>

#include "UnpackPackage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PACKAGE UNPACK-DIR\n", argv[0]);
        return 2;
    }
    return unpackPackage(argv[1], argv[2]) ? 0 : 1;
}

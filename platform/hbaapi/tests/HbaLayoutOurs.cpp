#include "VRKFcHbaApi.h"
#include "HbaLayoutMacros.h"

std::vector<HbaLayoutEntry> ourHbaLayout() {
    return {
#include "HbaLayoutFields.inc"
    };
}

/*
 * Measures our own header's records and codes through the shared field list.
 */
#include "HbaLayoutMacros.h"
#include "VRKFcHbaApi.h"

std::vector<HbaLayoutEntry> ourHbaLayout() {
    return {
#include "HbaLayoutFields.inc"
    };
}

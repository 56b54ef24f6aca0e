#include "KelvoArrayIdentify.h"

#include <cstdint>

namespace VRK {
namespace kelvoarray {

bool identifyDuration(const CmpiCpp::CmpiArgs& args, unsigned int& blinkDuration) {
    const CmpiCpp::CmpiData duration = args.getArg("Duration");
    if (duration.getType() != CMPI_uint32) return false;
    const uint64_t tenfold = uint64_t{static_cast<unsigned int>(duration)} * 10;
    blinkDuration = tenfold > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned int>(tenfold);
    return true;
}

bool isIdentify(const CmpiCpp::CmpiName& method) { return method == CmpiCpp::CmpiName("Identify"); }

}  // namespace kelvoarray
}  // namespace VRK

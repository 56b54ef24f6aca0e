// libFuzzer target: any bytes as the body of a CIM-XML request.  The
// decoder either reads a request or refuses the body with a ProtocolError;
// nothing else escapes it, and a request it reads names its method and
// namespace.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "CimXmlRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    vrkcimom::cimxml::Limits limits;
    limits.depth = 32;
    try {
        vrkcimom::cimxml::Request r = vrkcimom::cimxml::decodeRequest(
            std::string_view(reinterpret_cast<const char*>(bytes), size), limits);
        if (r.method.empty() || (r.ns.empty() && !r.error)) {
            std::fprintf(stderr, "a request was read without its method or namespace\n");
            __builtin_trap();
        }
    } catch (const vrkcimom::cimxml::ProtocolError&) {
    }
    return 0;
}

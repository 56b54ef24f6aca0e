// libFuzzer target: any bytes as the path text a person or script gives the
// host.  A path that parses prints as text that parses to the same path
// again; what is refused is refused with a PathError only.  The printed
// form of any text is valid UTF-8 once cleaned, and cleaning twice changes
// nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "PathText.h"
#include "Utf8Text.h"

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "path text invariant broken: %s\n", what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const std::string clean = vrkcimom::utf8Text(text);
    if (vrkcimom::utf8Text(clean) != clean) broken("cleaning is not stable");
    try {
        const std::string printed = vrkcimom::formatPath(vrkcimom::parsePath(text));
        const std::string again = vrkcimom::formatPath(vrkcimom::parsePath(printed));
        if (again != printed) broken("a printed path reads back differently");
    } catch (const vrkcimom::PathError&) {
    }
    return 0;
}

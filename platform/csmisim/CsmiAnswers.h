// The adapter's answers to the requests it accepted, made from its entry in
// sim/sas.json.  Each writes within the request's own buffer.
#pragma once

#include <cstdint>

#include "CsmiState.h"

namespace csmisim {

// The outcome of one request: the CSMI return code for the header, or an
// ioctl failure with its errno.
struct Outcome {
    std::uint32_t returnCode = 0;
    int ioctlErrno = 0;  // non-zero: the ioctl fails with this errno
};

// Answers CSMI request `code` of `size` bytes (header included) for an
// adapter of the description.
Outcome answerCsmi(const AdapterView& adapter, std::uint32_t code, std::uint8_t* buffer, std::uint32_t size);

// The revision text "a.b.c.d" as four numbers (missing parts 0).
void revisions(const json& object, const char* key, std::uint16_t out[4]);

}  // namespace csmisim

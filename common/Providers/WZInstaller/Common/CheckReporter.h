// The check reporter: a failed check is written as one "CHECKX: ..." line to
// every listening output stream, in the order they were added, and then ends
// the process through the C library's assertion routine.  While reports are
// suppressed it writes nothing and returns 0.  No provider code path calls
// it; it exists for the library's own checks.
#pragma once

#include <cstdint>

#include "OutputStreams.h"
#include "SharedPtr.h"

namespace Common {

void addCheckListener(const SharedPtr<OutputStream>& listener);
void clearCheckListeners();
void suppressCheckReports();
void resumeCheckReports();

std::int32_t reportCheckFailure(const char* expression, const char* text, const char* file,
                                std::int32_t line);

}  // namespace Common

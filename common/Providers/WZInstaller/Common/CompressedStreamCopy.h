// Whole-stream copies through zlib.  Both read all of the input with its
// readAll and write to the output stream; neither checks that the output is
// open (a closed one drops the writes).
#pragma once

#include "InputStreams.h"
#include "OutputStreams.h"
#include "SharedPtr.h"

namespace Common {

// One zlib stream (header and checksum, default level), written in pieces of
// at most 65,536 bytes.  False when zlib reports an error; what was written
// stays written.
bool compressStream(const SharedPtr<InputStream>& input, const SharedPtr<OutputStream>& output);

// Inflates the input in one call into a 32 MiB area and writes the result
// in one write.  False, with nothing written, when the input is not one
// complete zlib stream or inflates to more than 32 MiB.
bool uncompressStream(const SharedPtr<InputStream>& input, const SharedPtr<OutputStream>& output);

}  // namespace Common

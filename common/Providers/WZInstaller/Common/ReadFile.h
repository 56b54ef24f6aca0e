// Reading a whole file through the installer's file reader.
#pragma once

#include "ByteString.h"

namespace Common {

// The file's bytes, NUL bytes included, into `out`; false, leaving `out` as
// it was, when the file does not open.
bool readFile(ByteString path, ByteString& out);

}  // namespace Common

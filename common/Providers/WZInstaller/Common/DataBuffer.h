// A polymorphic holder of one byte string.  Readers of `bytes` call sync()
// first, so a holder that collects its bytes elsewhere (the buffer writer)
// can move them in; the holder itself has nothing to do there.  It is a
// virtual base of the buffer reader and the buffer writer, so a class derived
// from both reads what it writes.
#pragma once

#include "ByteString.h"

namespace Common {

class DataBuffer {
public:
    DataBuffer();
    virtual ~DataBuffer();
    virtual void sync();

    ByteString bytes;
};

}  // namespace Common

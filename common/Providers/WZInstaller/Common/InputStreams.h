// Byte readers: over a data buffer (which they consume) and over a file.
// Objects come from the installer's fixed pool and are normally held through
// SharedPtr.  No read reports an error: a reader at its end, or a file that
// did not open, leaves `out` unchanged.
#pragma once

#include <cstdio>

#include "ByteString.h"
#include "DataBuffer.h"
#include "GlobalStaticAllocator.h"

namespace Common {

class InputStream : public virtual GlobalStaticAllocator {
public:
    InputStream();
    virtual ~InputStream();
    virtual bool isOpen() = 0;
    virtual bool atEnd() = 0;
    // One byte, assigned as a single byte (a NUL byte gives the empty string).
    virtual void readByte(ByteString& out) = 0;
    virtual void readLine(ByteString& out) = 0;
    virtual void readAll(ByteString& out) = 0;

    // The read-all entry: what callers that take a stream whole (the
    // compressed copies, readFile) call, as (s->*s->readAllEntry)(out).  Bound
    // to readAll when the stream is constructed, so it reaches the stream's
    // own readAll.
    void (InputStream::*readAllEntry)(ByteString& out);
};

class InputStreamFromBuffer : public virtual DataBuffer, public virtual InputStream {
public:
    // Shares `content`.
    explicit InputStreamFromBuffer(const ByteString& content);
    bool isOpen() override { return true; }
    bool atEnd() override;
    void readByte(ByteString& out) override;
    // Up to the first LF; a CR before it stays in the line, one right after
    // it is skipped with it.
    void readLine(ByteString& out) override;
    void readAll(ByteString& out) override;
};

class InputStreamFromFile : public InputStream {
public:
    explicit InputStreamFromFile(const char* path);
    ~InputStreamFromFile() override;
    bool isOpen() override { return _file != nullptr; }
    bool atEnd() override;
    void readByte(ByteString& out) override;
    // Up to the next LF, which is consumed; every CR in the line is dropped.
    void readLine(ByteString& out) override;
    // The rest of the file, NUL bytes included.
    void readAll(ByteString& out) override;

private:
    std::FILE* _file;
};

}  // namespace Common

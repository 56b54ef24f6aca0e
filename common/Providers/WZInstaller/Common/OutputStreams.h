// Byte writers: into a data buffer (collected in chunks), to a file, to the
// console, and one that drops everything.  Objects come from the installer's
// fixed pool and are normally held through SharedPtr.  No write reports an
// error; a file that did not open drops the writes.
#pragma once

#include <cstdint>
#include <cstdio>

#include "ByteString.h"
#include "DataBuffer.h"
#include "GlobalStaticAllocator.h"
#include "List.h"

namespace Common {

class OutputStream : public virtual GlobalStaticAllocator {
public:
    OutputStream();
    virtual ~OutputStream();
    virtual bool isOpen() = 0;
    virtual void write(const void* data, const std::uint32_t& length) = 0;
};

// Collects writes in chunks of a fixed size (0 means 8192) and moves them
// into `bytes` only when someone reads the buffer.
class OutputStreamToBuffer : public virtual DataBuffer, public virtual OutputStream {
public:
    static constexpr std::uint32_t defaultChunkSize = 8192;

    explicit OutputStreamToBuffer(const std::uint32_t& chunkSize);
    ~OutputStreamToBuffer() override;
    bool isOpen() override { return true; }
    void write(const void* data, const std::uint32_t& length) override;
    virtual void flush();
    void sync() override { flush(); }
    // Everything written so far.
    const ByteString& content();

protected:
    List<unsigned char*> _chunks;  // owned here: each is freed before it leaves the list
    std::uint32_t _fill;           // bytes used in the last chunk
    std::uint32_t _chunkSize;
};

class OutputStreamToFile : public OutputStream {
public:
    // Appends when `append` is true, otherwise truncates.
    OutputStreamToFile(const char* path, const bool& append);
    ~OutputStreamToFile() override;
    bool isOpen() override { return _file != nullptr; }
    // One item of `length` bytes, flushed at once.
    void write(const void* data, const std::uint32_t& length) override;

private:
    std::FILE* _file;
};

// Prints the data as text (up to its first NUL), never as a format.
class OutputStreamToConsole : public OutputStream {
public:
    bool isOpen() override { return true; }
    void write(const void* data, const std::uint32_t& length) override;
};

// Accepts everything and keeps nothing.
class OutputStreamToLog : public OutputStream {
public:
    bool isOpen() override { return true; }
    void write(const void*, const std::uint32_t&) override {}
};

// Writes `text` (its strlen bytes); returns the stream.
OutputStream& writeText(OutputStream& stream, const char* text);

}  // namespace Common

/*
 * Sends bytes to memory, a file or standard output. The buffer writer appends to fixed-size chunks
 * and joins them onto `bytes` in flush(), which sync() and content() trigger, so many small writes
 * cost one joining copy. The file writer hands each write on immediately.
 */
#include "OutputStreams.h"

#include <algorithm>
#include <cstring>

namespace Common {

OutputStream::OutputStream() {}
OutputStream::~OutputStream() {}

OutputStreamToBuffer::OutputStreamToBuffer(const std::uint32_t& chunkSize)
    : _fill(0), _chunkSize(chunkSize ? chunkSize : defaultChunkSize) {}

OutputStreamToBuffer::~OutputStreamToBuffer() {
    // The list frees its nodes only, so the chunks must be deleted here.
    for (List<unsigned char*>::iterator i = _chunks.begin(); i != _chunks.end(); ++i) delete[] * i;
    _chunks.clear();
    _fill = 0;
    bytes.clear();
}

// Between calls the last chunk always has room. With chunks of 8 and 6 bytes used, writing 5
// copies 2, starts a new chunk and copies 3, leaving _fill at 3.
void OutputStreamToBuffer::write(const void* data, const std::uint32_t& length) {
    if (_chunks.empty()) _chunks.push_back(new unsigned char[_chunkSize]);
    unsigned char* current = *--_chunks.end();
    const auto* from = static_cast<const unsigned char*>(data);
    std::uint32_t left = length;
    while (left > 0) {
        const std::uint32_t n = std::min(_chunkSize - _fill, left);
        std::memcpy(current + _fill, from, n);
        _fill += n;
        from += n;
        left -= n;
        // A full chunk is followed at once by a fresh one.
        if (_fill == _chunkSize) {
            current = new unsigned char[_chunkSize];
            _chunks.push_back(current);
            _fill = 0;
        }
    }
}

void OutputStreamToBuffer::flush() {
    if (_chunks.empty()) return;
    // All chunks but the last are full: two full chunks of 8 are followed by an empty third,
    // giving 2 * 8 + 0 = 16.
    const std::uint64_t total =
        bytes.size() + static_cast<std::uint64_t>(_chunks.size() - 1) * _chunkSize + _fill;
    char* all = new char[total + 1]();
    // What `bytes` already holds goes first, so data written later follows data not yet read.
    std::memcpy(all, bytes.data(), bytes.size());
    std::uint64_t at = bytes.size();
    while (!_chunks.empty()) {
        unsigned char* chunk = *_chunks.begin();
        const bool last = ++_chunks.begin() == _chunks.end();
        const std::uint32_t n = last ? _fill : _chunkSize;
        std::memcpy(all + at, chunk, n);
        at += n;
        delete[] chunk;
        _chunks.pop_front();
    }
    // The next write starts a new chunk and must fill it from its beginning.
    _fill = 0;
    try {
        bytes = ByteString(all, static_cast<std::uint32_t>(total));
    } catch (...) {
        delete[] all;
        throw;
    }
    delete[] all;
}

// The reference is to the member itself, so later writes show in it after the next flush.
const ByteString& OutputStreamToBuffer::content() {
    flush();
    return bytes;
}

OutputStreamToFile::OutputStreamToFile(const char* path, const bool& append)
    : _file(std::fopen(path, append ? "ab" : "wb")) {}

OutputStreamToFile::~OutputStreamToFile() {
    if (_file) std::fclose(_file);
}

void OutputStreamToFile::write(const void* data, const std::uint32_t& length) {
    if (!_file) return;
    std::fwrite(data, length, 1, _file);
    std::fflush(_file);
}

void OutputStreamToConsole::write(const void* data, const std::uint32_t& length) {
    const char* text = static_cast<const char*>(data);
    // The length bounds the search for a NUL, so the data need not end with one.
    std::fwrite(text, 1, ::strnlen(text, length), stdout);
}

OutputStream& writeText(OutputStream& stream, const char* text) {
    const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(text));
    stream.write(text, length);
    return stream;
}

}  // namespace Common

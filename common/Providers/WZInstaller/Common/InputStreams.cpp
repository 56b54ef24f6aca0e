/*
 * Reads bytes, lines or everything that is left, from memory or through stdio. The buffer reader
 * keeps no position: each read cuts what it took off the front of `bytes`, after atEnd() has
 * called sync() to bring in data still held elsewhere. The file reader relies on the position and
 * end flag of its FILE.
 */
#include "InputStreams.h"

#include <cstdlib>
#include <cstring>

namespace Common {

// A pointer to a virtual member still dispatches on the object, so binding the base name reaches
// the derived readAll.
InputStream::InputStream() : readAllEntry(&InputStream::readAll) {}
InputStream::~InputStream() {}

InputStreamFromBuffer::InputStreamFromBuffer(const ByteString& content) { bytes = content; }

bool InputStreamFromBuffer::atEnd() {
    sync();
    return bytes.isEmpty();
}

void InputStreamFromBuffer::readByte(ByteString& out) {
    if (atEnd()) return;
    out = bytes.data()[0];
    bytes = bytes.substring(1);
}

void InputStreamFromBuffer::readLine(ByteString& out) {
    if (atEnd()) return;
    const std::uint32_t lf = bytes.find('\n');
    if (lf == ByteString::npos) {
        out = bytes;
        bytes.clear();
        return;
    }
    out = bytes.substring(0, lf);
    // "a\r\n\rb" gives the line "a\r" and leaves "b": the LF is at 2, the CR at 3 is skipped, and
    // the rest starts at 4.
    std::uint32_t rest = lf + 1;
    if (rest < bytes.size() && bytes.data()[rest] == '\r') ++rest;
    bytes = bytes.substring(rest);
}

void InputStreamFromBuffer::readAll(ByteString& out) {
    if (atEnd()) return;
    out = bytes;
    bytes = ByteString();
}

InputStreamFromFile::InputStreamFromFile(const char* path) : _file(std::fopen(path, "rb")) {}

InputStreamFromFile::~InputStreamFromFile() {
    if (_file) std::fclose(_file);
}

// feof turns true only after a read has met the end, so having read the last byte is not yet being
// at the end.
bool InputStreamFromFile::atEnd() { return !_file || std::feof(_file); }

void InputStreamFromFile::readByte(ByteString& out) {
    if (atEnd()) return;
    const int c = std::fgetc(_file);
    if (c == EOF)
        out.clear();
    else
        out = static_cast<char>(c);
}

void InputStreamFromFile::readLine(ByteString& out) {
    if (atEnd()) return;
    out.clear();
    ByteString byte;
    readByte(byte);
    // At the end of the file readByte empties `byte` and sets the end flag, so a last line without
    // LF is still complete.
    while (!atEnd() && byte != "\n") {
        if (byte != "\r") out.append(byte);
        if (!atEnd()) readByte(byte);
    }
}

void InputStreamFromFile::readAll(ByteString& out) {
    if (atEnd()) return;
    const off_t position = ::ftello(_file);
    std::fpos_t remembered;
    off_t end = -1;
    if (position >= 0 && std::fgetpos(_file, &remembered) == 0 && ::fseeko(_file, 0, SEEK_END) == 0) {
        end = ::ftello(_file);
        std::fsetpos(_file, &remembered);
    }
    if (end >= position && position >= 0) {
        // One byte more than is left, so the read meets the end of the file.
        const std::size_t want = static_cast<std::size_t>(end - position) + 1;
        char* buffer = static_cast<char*>(std::calloc(want, 1));
        if (!buffer) throw std::bad_alloc();
        const std::size_t got = std::fread(buffer, 1, want, _file);
        try {
            out = ByteString(buffer, static_cast<std::uint32_t>(got));
        } catch (...) {
            std::free(buffer);
            throw;
        }
        std::free(buffer);
        return;
    }
    // Not seekable (a pipe): read until the end.
    ByteString all;
    char chunk[8192];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, _file)) > 0)
        all.append(ByteString(chunk, static_cast<std::uint32_t>(got)));
    out = all;
}

}  // namespace Common

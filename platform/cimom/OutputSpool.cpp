#include "OutputSpool.h"

#include <memory>

namespace vrkcimom {

OutputSpool::OutputSpool() : std::ostream(this) {}

OutputSpool::~OutputSpool() {
    if (_file) std::fclose(_file);
}

// Moves what memory holds to the temporary file, made on first need.
bool OutputSpool::spill() {
    if (_failed) return false;
    if (!_file) _file = std::tmpfile();
    if (!_file || std::fwrite(_memory.data(), 1, _memory.size(), _file) != _memory.size()) {
        _failed = true;
        return false;
    }
    _memory.clear();
    return true;
}

std::streamsize OutputSpool::xsputn(const char* s, std::streamsize n) {
    _memory.append(s, static_cast<std::size_t>(n));
    if (_memory.size() > kMemoryLimit && !spill()) return 0;
    return n;
}

int OutputSpool::overflow(int c) {
    if (c == std::char_traits<char>::eof()) return std::char_traits<char>::not_eof(c);
    char ch = static_cast<char>(c);
    return xsputn(&ch, 1) == 1 ? c : std::char_traits<char>::eof();
}

bool OutputSpool::copyTo(std::FILE* to, bool flush) {
    if (_failed) return false;
    if (_file) {
        if (!spill() || std::fflush(_file) != 0) return false;
        std::rewind(_file);
        constexpr std::size_t kChunk = 1 << 16;
        std::unique_ptr<char[]> chunk(new char[kChunk]);
        std::size_t n;
        while ((n = std::fread(chunk.get(), 1, kChunk, _file)) > 0)
            if (std::fwrite(chunk.get(), 1, n, to) != n) return false;
        if (std::ferror(_file)) return false;
    } else if (!_memory.empty() && std::fwrite(_memory.data(), 1, _memory.size(), to) != _memory.size()) {
        return false;
    }
    return flush ? std::fflush(to) == 0 : std::ferror(to) == 0;
}

}  // namespace vrkcimom

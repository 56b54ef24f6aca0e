#include "OutputSpool.h"

#include <string>

namespace vrkcimom {

OutputSpool::OutputSpool() : std::ostream(this), _file(std::tmpfile()), _buffer(1 << 16) {
    if (!_file) _failed = true;
    setp(_buffer.data(), _buffer.data() + _buffer.size());
}

OutputSpool::~OutputSpool() {
    if (_file) std::fclose(_file);
}

bool OutputSpool::drain() {
    std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    if (n && (!_file || std::fwrite(pbase(), 1, n, _file) != n)) _failed = true;
    setp(_buffer.data(), _buffer.data() + _buffer.size());
    return !_failed;
}

int OutputSpool::overflow(int c) {
    if (!drain()) return std::char_traits<char>::eof();
    if (c != std::char_traits<char>::eof()) {
        *pptr() = static_cast<char>(c);
        pbump(1);
    }
    return std::char_traits<char>::not_eof(c);
}

int OutputSpool::sync() { return drain() ? 0 : -1; }

bool OutputSpool::copyTo(std::FILE* to) {
    if (!drain() || std::fflush(_file) != 0) return false;
    std::rewind(_file);
    std::vector<char> chunk(1 << 16);
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), _file)) > 0)
        if (std::fwrite(chunk.data(), 1, n, to) != n) return false;
    return !std::ferror(_file) && std::fflush(to) == 0;
}

}  // namespace vrkcimom

// The output of one cimhost verb, held until the verb has succeeded, so
// that a failure never leaves half an answer on stdout.  An answer is kept
// in memory up to a limit; a larger one goes on in an unnamed temporary
// file, so a large answer is not held in memory.
#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>

namespace vrkcimom {

class OutputSpool : private std::streambuf, public std::ostream {
public:
    static constexpr std::size_t kMemoryLimit = 1 << 20;

    OutputSpool();
    ~OutputSpool() override;
    OutputSpool(const OutputSpool&) = delete;
    OutputSpool& operator=(const OutputSpool&) = delete;

    // Copies everything written to `to`, and with `flush` sends it on;
    // false when the spool could not be written or read back.
    bool copyTo(std::FILE* to, bool flush = true);

private:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    bool spill();

    std::string _memory;
    std::FILE* _file = nullptr;
    bool _failed = false;
};

}  // namespace vrkcimom

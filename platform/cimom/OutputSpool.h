// The output of one cimhost verb, held in an unnamed temporary file until
// the verb has succeeded, so that a failure never leaves half an answer on
// stdout while a large answer is not held in memory.
#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>
#include <vector>

namespace vrkcimom {

class OutputSpool : private std::streambuf, public std::ostream {
public:
    OutputSpool();
    ~OutputSpool() override;
    OutputSpool(const OutputSpool&) = delete;
    OutputSpool& operator=(const OutputSpool&) = delete;

    // Copies everything written to `to`; false when the spool could not be
    // written or read back.
    bool copyTo(std::FILE* to);

private:
    int overflow(int c) override;
    int sync() override;
    bool drain();

    std::FILE* _file;
    std::vector<char> _buffer;
    bool _failed = false;
};

}  // namespace vrkcimom

#include "AnswerStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <streambuf>

namespace vrkcimom {
namespace {

std::FILE* g_answers = nullptr;  // null: stdout

// A stream buffer that hands every character straight to the answers'
// FILE, which does the buffering.
class AnswerBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        return std::fputc(c, answerFile()) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<std::size_t>(n), answerFile()));
    }
    int sync() override { return std::fflush(answerFile()) == 0 ? 0 : -1; }
};

AnswerBuffer& answerBuffer() {
    static AnswerBuffer* b = new AnswerBuffer;  // used up to the process's end
    return *b;
}

}  // namespace

void keepAnswersApart() {
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) return;
    std::FILE* f = ::fdopen(fd, "w");
    if (!f) {
        ::close(fd);
        return;
    }
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fclose(f);
        return;
    }
    g_answers = f;
    // What others print to stdout now comes out among the log lines, a line
    // at a time.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

std::FILE* answerFile() { return g_answers ? g_answers : stdout; }

int answerDescriptor() { return ::fileno(answerFile()); }

std::ostream& answers() {
    static std::ostream* out = new std::ostream(&answerBuffer());
    return *out;
}

CoutToAnswers::CoutToAnswers() : saved_(std::cout.rdbuf(&answerBuffer())) {}

CoutToAnswers::~CoutToAnswers() {
    std::cout.flush();
    std::cout.rdbuf(saved_);
}

}  // namespace vrkcimom

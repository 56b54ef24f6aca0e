// cimhost's answers travel on a descriptor of their own: the standard
// output the program was started with.  Whatever else in the process
// writes to standard output (a plug-in's or a platform library's printf or
// std::cout) reaches standard error instead, so only answers land where a
// person's script reads them.
#pragma once

#include <cstdio>
#include <ostream>

namespace vrkcimom {

// Moves the standard output aside for the answers and points descriptor 1
// at standard error.  Called once, first thing in main; without it (or when
// there is no standard output to move) the answers go to stdout.
void keepAnswersApart();

// Where the answers go: a stream over the descriptor moved aside, and the
// same as a std::ostream (writes through to it, so the two stay in order).
std::FILE* answerFile();
std::ostream& answers();
int answerDescriptor();

// While one lives, what is written to std::cout goes to the answers: for
// a verb whose answer is printed there by code that is not the host's
// (serve's line with its address).  Made before the threads that might
// write to std::cout start, ended after they stop.
class CoutToAnswers {
public:
    CoutToAnswers();
    ~CoutToAnswers();
    CoutToAnswers(const CoutToAnswers&) = delete;
    CoutToAnswers& operator=(const CoutToAnswers&) = delete;

private:
    std::streambuf* saved_;
};

}  // namespace vrkcimom

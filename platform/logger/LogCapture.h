// In-memory capture of log lines for tests.  While at least one LogCapture
// exists, every line written by any Logger in the process is also kept here,
// whatever the configured level.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "Logger.h"

struct LogLine {
    Logger::Level level;
    std::string source;
    std::string text;
    std::thread::id thread;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // Number of captured lines whose text contains `needle` (and, when given,
    // whose source contains `source`).
    std::size_t count(const std::string& needle, const std::string& source = "") const;
    bool contains(const std::string& needle, const std::string& source = "") const {
        return count(needle, source) > 0;
    }
    // Number of lines written per exact source, to catch floods.
    std::size_t countFromSource(const std::string& source) const;
    // Waits until a line containing `needle` has been captured.
    bool waitFor(const std::string& needle, std::chrono::milliseconds timeout) const;
    void clear();
    // All captured lines as "LEVEL source: text\n", for failure messages.
    std::string dump() const;
};

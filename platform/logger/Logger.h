// Named logger used by every library and plug-in of the suite.
//
// A Logger carries a source text ("VRKBaseServer:VRK_ComputerSystem") that is
// written with each line.  Copies carry the source; appendLogSource() extends
// it.  Lines go to one process-wide destination chosen by the environment:
//   VRK_LOG        stderr (default) | syslog | none | file:/path/to/file
//   VRK_LOG_LEVEL  info | warn (default) | error
// A value that is none of these, or a file that cannot be opened, gives one
// warning line on stderr at the first line logged, and the default.
// Tests can capture every line in memory, whatever the level, with
// LogCapture (LogCapture.h).
#pragma once

#include <string>

#define VRK_PRINTF_FORMAT(fmtIndex, argIndex) __attribute__((format(printf, fmtIndex, argIndex)))

class Logger {
public:
    enum class Level { Info = 0, Warn = 1, Error = 2 };

    Logger();
    explicit Logger(const std::string& name);
    Logger(const Logger&) = default;
    Logger& operator=(const Logger&) = default;

    void appendLogSource(const std::string& text);
    const std::string& getLogSource() const { return _source; }

    void info(const char* format, ...) const VRK_PRINTF_FORMAT(2, 3);
    void warn(const char* format, ...) const VRK_PRINTF_FORMAT(2, 3);
    void error(const char* format, ...) const VRK_PRINTF_FORMAT(2, 3);

    // Writes an already formatted line; used by the printf-style calls.
    void write(Level level, const std::string& text) const;

    // Whether any destination takes a line of this level (a capture takes
    // every level).  The printf-style calls format nothing otherwise.
    static bool takes(Level level);

    // What stamps each line written to stderr or a file: microseconds since
    // 1970, the time of day when null (a simulated run stamps its own time).
    using TimeSource = unsigned long long (*)();
    static void setTimeSource(TimeSource source);

private:
    std::string _source;
};

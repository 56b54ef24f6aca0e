// The text-file DataStore (see DataStore.h for the file format).
#pragma once

#include <pthread.h>

#include <string>
#include <vector>

#include "DataStore.h"
#include "Logger.h"

namespace VRK {

class DataStoreTxt : public DataStore {
public:
    // One line of a store file.  `raw` holds the line's bytes as they stand
    // in the file, with its line feed when it has one; a line that no write
    // changes is written back as exactly these bytes.
    struct Line {
        std::string raw;
        bool entry = false;
        std::string keyText;  // the key as written (still escaped)
        std::string value;    // unescaped
    };

    // Opens or creates the file at `path` (already mapped) and reads it.
    // Throws DataStoreError when it can be neither opened nor created.
    explicit DataStoreTxt(const std::string& path);
    ~DataStoreTxt() override;
    DataStoreTxt(const DataStoreTxt&) = delete;
    DataStoreTxt& operator=(const DataStoreTxt&) = delete;

    bool exists(const std::string& key) override;
    bool storeBool(const std::string& key, bool value) override;
    bool fetchBool(const std::string& key) override;
    bool storeBools(const std::vector<std::pair<std::string, bool>>& entries) override;

    // The text form of one entry ("key value\r\n" with both escaped), and
    // the reverse; parseLine returns false for a line that is no entry.
    static std::string formatLine(const std::string& key, const std::string& value);
    static bool parseLine(const std::string& line, std::string& key, std::string& value);
    // The lines of a whole store file; their raw texts put together give
    // `data` back byte for byte.
    static std::vector<Line> splitLines(const std::string& data);

    // Test seam: when set, called before each step of a rewrite ("lock",
    // "create", "write", "sync", "rename"); a non-zero result fails that
    // step as if the system had answered with that errno.
    using RewriteFault = int (*)(const char* step);
    static void setRewriteFault(RewriteFault fault);

private:
    bool _readFile(int fd, std::vector<Line>& lines, std::string& error) const;
    bool _storeTexts(const std::vector<std::pair<std::string, std::string>>& entries);
    bool _rewrite(const std::vector<Line>& lines);
    bool _lock(int& lockFd);

    std::string _path;
    Logger _log;
    int _fd;
    std::vector<Line> _lines;
    pthread_mutex_t _mutex;
};

}  // namespace VRK

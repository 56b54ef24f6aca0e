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
    // Opens or creates the file at `path` (already mapped) and reads it.
    // Throws DataStoreError when it can be neither opened nor created.
    explicit DataStoreTxt(const std::string& path);
    ~DataStoreTxt() override;
    DataStoreTxt(const DataStoreTxt&) = delete;
    DataStoreTxt& operator=(const DataStoreTxt&) = delete;

    bool exists(const std::string& key) override;
    bool storeBool(const std::string& key, bool value) override;
    bool fetchBool(const std::string& key) override;

    // The text form of one entry ("key value\r\n" with both escaped), and
    // the reverse; parseLine returns false for a line that is no entry.
    static std::string formatLine(const std::string& key, const std::string& value);
    static bool parseLine(const std::string& line, std::string& key, std::string& value);

private:
    // One line of the file.  Lines that are no entry (foreign or damaged
    // text) are kept as they were and written back unchanged.
    struct Line {
        bool entry;
        std::string key;
        std::string value;
        std::string raw;
    };

    void _read();
    int _find(const std::string& key) const;
    bool _storeText(const std::string& key, const std::string& value);
    bool _rewrite(const std::vector<Line>& lines);

    std::string _path;
    Logger _log;
    int _fd;
    std::vector<Line> _lines;
    pthread_mutex_t _mutex;
};

}  // namespace VRK

// One path from the controller to a drive or an enclosure: the controller
// port name, the box number and the path's status; with the free functions
// that render and search path lists.  Two paths are the same path when port
// and box are equal, whatever their status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Logger.h"

// 2 active, 3 passive, 5 error, 6 not configured (a single path without
// redundancy information); every other value reads "Unknown".
enum KelvoArrayPhysicalPathStatusEnum : std::int32_t {
    KA_PATH_STATUS_UNKNOWN = 0,
    KA_PATH_STATUS_ACTIVE = 2,
    KA_PATH_STATUS_PASSIVE = 3,
    KA_PATH_STATUS_ERROR = 5,
    KA_PATH_STATUS_NOT_CONFIGURED = 6,
};

class KelvoArrayPhysicalPath {
public:
    KelvoArrayPhysicalPath();
    explicit KelvoArrayPhysicalPath(Logger& logger);
    // A copy takes status, port and box, never the source's logger.
    KelvoArrayPhysicalPath(const KelvoArrayPhysicalPath& other);
    KelvoArrayPhysicalPath& operator=(const KelvoArrayPhysicalPath& other);
    virtual ~KelvoArrayPhysicalPath();

    KelvoArrayPhysicalPathStatusEnum getStatus() const { return _status; }
    void setStatus(KelvoArrayPhysicalPathStatusEnum status) { _status = status; }
    std::string getPort() const { return _port; }
    void setPort(const std::string& port) { _port = port; }
    unsigned int getBoxNumber() const { return _boxNumber; }
    void setBoxNumber(const unsigned int& box) { _boxNumber = box; }

    bool operator==(const KelvoArrayPhysicalPath& other) const;
    bool operator!=(const KelvoArrayPhysicalPath& other) const { return !(*this == other); }

    static const char* statusToStr(KelvoArrayPhysicalPathStatusEnum status);

private:
    Logger _logger;
    KelvoArrayPhysicalPathStatusEnum _status = KA_PATH_STATUS_UNKNOWN;
    std::string _port;
    unsigned int _boxNumber = 0;
};

// The port names joined with ","; empty for an empty list.
std::string pathsToPortStr(const std::vector<KelvoArrayPhysicalPath>& paths);
// "Port: <port> Box: <box>" per path, with " Bay: <bay>" when `bay` is not
// negative, joined with ","; empty for an empty list.
std::string pathsToUserStr(const std::vector<KelvoArrayPhysicalPath>& paths, int bay);
// The index of the first path with port name `port`, or -1.
int findPortInPathsList(std::string port, const std::vector<KelvoArrayPhysicalPath>& paths);
bool isPortInPaths(std::string port, const std::vector<KelvoArrayPhysicalPath>& paths);
bool isPathInPaths(KelvoArrayPhysicalPath path, const std::vector<KelvoArrayPhysicalPath>& paths);
// Clears `out`, then copies the paths of `current` that `old` does not hold.
void findNewKAPhysicalPaths(const std::vector<KelvoArrayPhysicalPath>& old,
                            const std::vector<KelvoArrayPhysicalPath>& current,
                            std::vector<KelvoArrayPhysicalPath>& out);

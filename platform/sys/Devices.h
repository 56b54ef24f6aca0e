// The one seam for device nodes.
//
// Device nodes are listed, examined, opened, commanded (ioctl) and closed
// through these calls.  On the real platform they are the directory walk,
// lstat(2), open(2), ioctl(2) and close(2) on the mapped path.  A simulated
// device answers instead where one is in force for a fixed path: the open
// gives a descriptor owned by the seam and each ioctl is handed to the
// device object.
//
// Simulated devices come from two places (README.md tells how a device
// stand-in plugs in):
// - a device kind registered by a stand-in, whose nodes the simulated
//   server describes in its sim/ documents; they are in force in the
//   simulator build whenever a root is set, so every process that runs on a
//   simulated server (cimhost, the demo, tests) sees them;
// - a single node registered by a test (registerSimulatedDevice), which is
//   in force with or without a root and wins over a kind's node of the same
//   path.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VRK {
namespace sys {

// What lstat(2) tells of a path (links are not followed).
enum class NodeKind { Missing, Character, Block, Regular, Directory, Fifo, Link, Socket };

// "char", "block", "regular", "directory", "fifo", "link", "socket", "missing".
const char* nodeKindName(NodeKind kind);
// The kind a name above gives; Missing for any other text.
NodeKind nodeKindFromName(const std::string& name);

class SimulatedDevice {
public:
    virtual ~SimulatedDevice() = default;
    // Returns what ioctl(2) would: 0 or a positive value on success, -1 with
    // errno set on failure.
    virtual int ioctl(unsigned long request, void* arg) = 0;
    // Tells the device the descriptor its open was given (for its records).
    virtual void opened(int /*fd*/) {}
};

using SimulatedDeviceFactory = std::function<std::unique_ptr<SimulatedDevice>()>;

// Registers (or, with an empty factory, removes) a simulated node for a
// fixed path, of the given kind.  Each open makes a new device object from
// the factory.
void registerSimulatedDevice(const std::string& fixedPath, SimulatedDeviceFactory factory,
                             NodeKind kind = NodeKind::Character);

// One node of a device kind, as the simulated server describes it.
struct SimulatedNode {
    std::string path;                     // the fixed path ("/dev/tvxss/c0d0")
    NodeKind kind = NodeKind::Character;  // what lstat of it answers
};

// A kind of simulated device, registered once by its stand-in.
struct DeviceKind {
    // The nodes of this kind that the simulated server in force describes,
    // read from its sim/ document.  Asked for every directory listing (and
    // every path look-up when the kind gives no `find`), so a change to the
    // document is seen at the next call.
    std::function<std::vector<SimulatedNode>()> nodes;
    // A device object for one open of one of those nodes; null (with errno
    // set) makes the open fail.
    std::function<std::unique_ptr<SimulatedDevice>(const std::string& fixedPath)> open;
    // Optional: the kind of the one node of this kind at a path, or nothing
    // when the kind serves no node there; the same answer as looking the path
    // up in `nodes()`, without building the whole list.  A kind whose nodes
    // are many (or are probed one by one) gives it; without it the seam scans
    // `nodes()`.
    std::function<std::optional<NodeKind>(const std::string& fixedPath)> find = nullptr;
};

// Registers a device kind under a name (a second registration replaces the
// first; empty functions remove it).
void registerDeviceKind(const std::string& name, DeviceKind kind);

// Calls a visitor for every node a kind describes, in order, until it
// returns true.
using NodeVisit = std::function<bool(const SimulatedNode&)>;
using NodeWalk = std::function<void(const NodeVisit&)>;

// A kind whose nodes come from one walk of its document: `nodes` walks it at
// every listing, `find` answers from the nodes indexed by path, walked again
// only when `document` (the one in force, e.g. vrksim::view) hands out
// another document than the one indexed.
DeviceKind walkedDeviceKind(
    std::function<std::shared_ptr<const void>()> document, NodeWalk walk,
    std::function<std::unique_ptr<SimulatedDevice>(const std::string& fixedPath)> open);

// True when a simulated node is in force for the path or the mapped path exists.
bool deviceExists(const std::string& fixedPath);

// The kind of a fixed path, without following a link: a simulated node's
// kind, Directory for a directory that holds simulated nodes, else lstat(2)
// of the mapped path.
NodeKind nodeKind(const std::string& fixedPath);

// The entries of a fixed directory in strcmp order, "." and ".." included,
// with the simulated nodes (and the directories that lead to them) merged
// in.  False, with errno set, when the directory can be listed neither on
// disk nor from simulated nodes.
bool listDirectory(const std::string& fixedDir, std::vector<std::string>& names);

int openDevice(const std::string& fixedPath, int flags);
int ioctlDevice(int fd, unsigned long request, void* arg);
int closeDevice(int fd);

// True for a descriptor that openDevice gave for a simulated node.
bool isSimulatedDescriptor(int fd);

}  // namespace sys
}  // namespace VRK

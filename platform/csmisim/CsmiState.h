// Inside the SAS adapter simulator: the description and its indexes,
// rebuilt once per change of sim/sas.json, and the request log.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CsmiSim.h"
#include "Devices.h"

namespace csmisim {

// One adapter of the description with its devices by SAS address and the
// addresses reachable from its phys (through present expanders).
struct AdapterView {
    const json* adapter = nullptr;
    int kind = -1;
    std::uint32_t controller = 0;
    std::map<std::string, const json*> devices;  // by address, 16 upper-case hexadecimal digits
    std::set<std::string> reachable;
    // Reachable devices and RAID sets by SCSI address (channel << 16 | id << 8 | lun),
    // and reachable drives by the address of their carrier.
    std::map<std::uint32_t, const json*> byScsiAddress;
    std::map<std::uint32_t, const json*> raidSetsByScsiAddress;
    std::map<std::uint32_t, const json*> byCarrierAddress;
};

// The key of a SCSI address in the maps above.
std::uint32_t scsiKey(std::uint64_t channel, std::uint64_t id, std::uint64_t lun);

// A generic SCSI node: the device or RAID set behind it.
struct GenericNode {
    std::size_t adapter = 0;
    const json* target = nullptr;
    bool logicalDrive = false;
};

struct Model {
    json doc = json::object();
    std::vector<AdapterView> adapters;
    std::map<std::string, GenericNode> genericNodes;  // "/dev/sgN"
    std::vector<VRK::sys::SimulatedNode> nodes;       // every node the kind serves
    std::map<std::string, VRK::sys::NodeKind> kinds;  // the same nodes by path
};

// The description in force (empty without a root or a file).
std::shared_ptr<const Model> model();

// The adapter of a control-node kind with that controller number; null
// when the description has none.
const AdapterView* findAdapter(const Model& m, int kind, std::uint32_t controller);

// A device of the adapter that answers now (described, present and
// reachable); null otherwise.
const json* reachableDevice(const AdapterView& a, const std::string& address);

// The control-node kind of a fixed path, -1 for any other node.
int controlNodeKind(const std::string& path);

// 16 upper-case hexadecimal digits of 8 address bytes, and back (false for
// a text that is not 16 hexadecimal digits).
std::string addressText(const std::uint8_t* bytes);
bool addressBytes(const std::string& text, std::uint8_t* bytes);
// The "sasAddress" (or another member) of an object, normalised.
std::string addressOf(const json& object, const char* key = "sasAddress");

// A member of an object (null when absent or not an object), and an array
// member (empty when absent or not an array).
const json& member(const json& object, const char* key);
const json& list(const json& object, const char* key);

// A text member, or "".
std::string text(const json& object, const char* key);

void recordRequest(Request request);
void countOpen();
void countClose();

}  // namespace csmisim

// The simulated array controllers: the device kind "array" behind the device
// seam, answering from sim/array.json (sim/README.md), with its command log,
// its open and close counters and the test steps that change a controller
// as a real one changes.
//
// Every node that sim/array.json names (controller nodes, the host nodes of
// logical drives, other nodes) is served whenever a simulated server with
// that document is in force; a process gets the kind by loading this
// library (the host loads it; a test links it).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace arraysim {

using json = nlohmann::json;

// One request a simulated node received.
struct CommandRecord {
    std::string node;        // the node's fixed path
    int descriptor = -1;     // the descriptor of the open (-1 for a refused open)
    std::string command;     // "open", "close", "identifyController", "inquiry", "pciInfo", ...
    int opcode = -1;         // ZORC opcode, SCSI operation code, or -1
    int index = -1;          // logical drive, drive number or box index the command names, or -1
    std::thread::id thread;  // the calling thread
};

// The latest records (at most 16384, and no more than vrksim::callLimit():
// none in cimhost), oldest first.
std::vector<CommandRecord> commandLog();
void clearCommandLog();
// Opens and closes of a node since the last clearCommandLog().
long opens(const std::string& node);
long closes(const std::string& node);

// The description in force (sim/array.json), and writing it back.  A change
// is seen by the next command.
json description();
void storeDescription(const json& doc);

// Test steps: each changes every field a controller changes for the event
// and queues the controller's event.  Controllers and enclosures are named
// by their index in the description, drives and logical drives by number.
// std::invalid_argument for something the description does not hold.
void failDrive(int controller, int drive);
void startRebuild(int controller, int logicalDrive, int spare);
void finishRebuild(int controller, int logicalDrive);
void setBattery(int controller, const std::string& state);  // "ok", "failed", "charging", "absent"
void setFans(int controller, int enclosure,
             const std::string& state);  // "ok", "degraded", "failed", "absent"
void setPower(int controller, int enclosure,
              const std::string& state);  // "redundant", "degraded", "nonRedundant"
void setTemperature(int controller, int enclosure,
                    const std::string& state);  // "ok", "warning", "critical", "absent"
void queueEvent(int controller, const json& event);

}  // namespace arraysim

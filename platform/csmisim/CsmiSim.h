// The simulated SAS adapters: the device kind "sas" behind the device seam,
// answering the CSMI requests, the driver's own requests and the generic
// SCSI nodes from sim/sas.json (sim/README.md).
//
// Every request is checked as the adapter drivers check it (header length,
// time-out, return code, direction, the controller number of the
// descriptor, the buffer size of the code) and recorded with its bytes.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace csmisim {

using json = nlohmann::json;

// One request a simulated node received.
struct Request {
    std::string node;  // the node's fixed path
    int descriptor = -1;
    std::uint32_t code = 0;        // the ioctl request
    std::uint32_t controller = 0;  // the header's controller number (host information: word 0)
    std::uint32_t size = 0;        // the buffer size the header gives (header length + 20)
    // "ok", or why it was refused: "badLength", "badTimeout", "badReturnCode",
    // "badDirection", "unknownCode", "unknownController", "controllerMismatch",
    // "fault" (an ioctl fault point), "returnCode" (a CSMI return-code fault point).
    std::string result;
    std::vector<std::uint8_t> bytes;  // the request as sent, at most kRecordedBytes
};
constexpr std::size_t kRecordedBytes = 4096;

// The latest requests (at most 16384, and no more than vrksim::callLimit():
// none in cimhost), oldest first.
std::vector<Request> requests();
void clearRequests();
// Opens and closes of simulated SAS nodes since the last clearRequests().
long opens();
long closes();

// The description in force (sim/sas.json), and writing it back; a change is
// seen by the next request.
json description();
void storeDescription(const json& doc);

}  // namespace csmisim

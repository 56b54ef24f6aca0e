// What the simulated devices behind an adapter answer: SCSI commands (SPC,
// SBC, SES) to disks, tapes and enclosure-services devices, ATA commands to
// SATA disks and SMP requests to expanders, made from their entries in
// sim/sas.json.  Values are big-endian where the standards say so.
#pragma once

#include <cstdint>
#include <vector>

#include "CsmiState.h"

namespace csmisim {

// A command's outcome: good status with its data, or check condition.
struct ScsiResult {
    bool good = true;
    std::vector<std::uint8_t> data;
};

// One SCSI command (its CDB) to a device of the adapter.
ScsiResult scsiCommand(const AdapterView& adapter, const json& device, const std::uint8_t* cdb);
// One ATA command (a register host-to-device FIS) to a SATA disk.
ScsiResult ataCommand(const json& device, const std::uint8_t* fis);
// One SMP request frame to an expander: the response frame (frame type,
// function, function result, ...).
std::vector<std::uint8_t> smpResponse(const AdapterView& adapter, const json& expander,
                                      const std::uint8_t* request);

// The device's raw bytes for one answer ("raw": {"inquiry": "hex", ...}),
// which replace what would be made; none when the entry has no such member.
bool rawAnswer(const json& device, const char* name, std::vector<std::uint8_t>& data);

}  // namespace csmisim

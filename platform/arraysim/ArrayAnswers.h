// What the simulated controller answers, made from the description of the
// controller in sim/array.json (sim/README.md): one function per answer
// buffer, each giving the field values of the buffer's layout
// (ArrayEncoder.h), and the buffer itself with the description's raw byte
// overrides applied.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ArrayEncoder.h"

namespace arraysim {

using json = nlohmann::json;

// A number of the description: a JSON number, or a text in decimal or with
// "0x" in hexadecimal; `fallback` when absent or unreadable.
std::uint64_t number(const json& object, const char* key, std::uint64_t fallback = 0);

// The field values of each answer.  `controller` is one entry of
// "controllers"; the others are entries of its lists.
FieldValues identifyControllerValues(const json& controller);
FieldValues postedWriteStatusValues(const json& controller);
FieldValues subsystemInfoValues(const json& controller);
FieldValues controllerParametersValues(const json& controller);
FieldValues senseConfigurationValues(const json& logicalDrive);
FieldValues identifyLogicalDriveValues(const json& logicalDrive);
FieldValues logicalDriveStatusValues(const json& logicalDrive);
FieldValues identifyPhysicalDeviceValues(const json& controller, const json& drive);
FieldValues statisticsValues(const json& drive);
FieldValues busParametersValues(const json& enclosure);
FieldValues eraseProgressValues(const json& controller);
FieldValues mirrorGroupsValues(const json& logicalDrive);
FieldValues eventValues(const json& event);
// Standard INQUIRY data: of the controller, or of one of its logical drives.
FieldValues controllerInquiryValues(const json& controller);
FieldValues volumeInquiryValues(const json& controller);
// The device identification page with one 16-byte NAA designator.
FieldValues deviceIdentificationValues(std::uint8_t peripheral, const std::string& uniqueIdHex);

// The whole length of a logical drive's status data and of its mirror and
// parity-group data (what the controller reports as their total length).
std::uint32_t logicalDriveStatusLength(const json& logicalDrive);
std::uint32_t mirrorGroupsLength(const json& logicalDrive);

// The first `size` bytes of a command's answer, laid out from `values`,
// with the controller's raw overrides for `command` (and for
// "command[index]") applied.
std::vector<std::uint8_t> answerBuffer(const json& controller, const std::string& command, int index,
                                       const FieldValues& values, std::size_t size);

}  // namespace arraysim

// Forwarding of alerts to the enclosure manager of the large partitionable
// server: one "MPEventGen" command with an option text, carried by the BMC
// access library.  QZAlertIndication::mp_event_gen hands its alert here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Logger.h"

namespace VRK {
namespace EnclosureManager {

// The longest option text the command block carries (its field holds the
// text and a terminating zero).
constexpr std::size_t kMaxOptionText = 7999;

// What forwarding reads of an alert.
struct Alert {
    int perceivedSeverity = 0;
    std::string eventID;
    std::string providerName;
    std::vector<std::string> networkAddresses;
    std::string systemFirmwareVersion;
};

// What the option text takes from the host and the BMC; an absent value is
// left out of the text.
struct HostFacts {
    std::optional<std::string> kernelRelease;
    std::string systemGuid;
    std::optional<std::string> hostName;
};

// The EventID's decimal value: leading digits after optional blanks and
// sign, 0 when there are none; values beyond int are clamped.
int eventValue(const std::string& eventID);

// True when the alert passes the forwarding rule.
bool isForwarded(const Alert& alert);

// A value made safe for the command line the enclosure manager parses: every
// white-space and control character becomes "_", and a value that begins
// with "--" loses its first dash to "_", so that no value can start or split
// into an option of its own.
std::string cleanValue(const std::string& value);

// The option text of the alert, at most kMaxOptionText characters.  When the
// network addresses do not all fit, the whole addresses that fit are kept
// (in list order) and the cut is logged.
std::string optionText(const Alert& alert, const HostFacts& facts, Logger& logger);

// The whole forwarding of one alert (rule, server test, command, answer);
// the result of QZAlertIndication::mp_event_gen.
int forward(Logger& logger, const Alert& alert);

}  // namespace EnclosureManager
}  // namespace VRK

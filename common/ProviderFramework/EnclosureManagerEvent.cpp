/*
 * Turns an alert into one command for the enclosure manager and judges the answer. forward() goes
 * from the cheap test to the costly one: the rule in isForwarded(), opening the BMC, the check of
 * the server's identity, then the buffers, the text from optionText() and the call itself. It
 * returns 0 both for an accepted command and for an alert that is not meant to be forwarded, and 1
 * when the BMC cannot be opened, a buffer cannot be allocated or the command is answered with an
 * error. A failed YB_CLI_Exec passes its own code through.
 */
#include "EnclosureManagerEvent.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "QZAlertIndication.h"
#include "SystemInfo.h"
#include "vorbmc.h"

namespace VRK {
namespace EnclosureManager {
namespace {

const int kOsType = 39;
const int kImpactedDomain = 5;
const char* const kFibreChannelProvider = "QZ FCHBA";

// The platform identity of the large partitionable server in the BMC handle.
const uint32_t kTremondInterfaceType = 11;
const uint16_t kTremondProductId = 0x1002;

const uint32_t kStdoutCapacity = 200000;
const uint32_t kStderrCapacity = 15000;

// gethostname fills a buffer of this size; a name that fills it is cut to
// leave room for the terminator.
const std::size_t kHostNameBuffer = 255;

// Takes an unsigned char because a plain char may be signed: bytes from 0x80 up, as in UTF-8 text,
// would then be negative, fall below 0x20 and be replaced.
bool isBlankOrControl(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c < 0x20 || c == 0x7f;
}

// The hardware location of an alert: no location known, every bit set.  The
// first byte holds two 4-bit fields; the text gives bytes 8 down to 2 as two
// digits each, then the upper and the lower field of byte 1.
std::string locationText() {
    const unsigned char location[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Seven bytes of two digits and the two fields of byte 0 make sixteen digits, here all "f".
    for (int i = 7; i >= 1; --i) {
        text += digits[location[i] >> 4];
        text += digits[location[i] & 0xf];
    }
    text += digits[location[0] >> 4];
    text += digits[location[0] & 0xf];
    return text;
}

// Response 0 means success and is handled by forward() before this is called; here it would get
// the default text.
const char* responseMessage(unsigned response) {
    switch (response) {
        case 1:
            return "Provided command input data is not complete.";
        case 2:
        case 6:
            return "Internal error - internal error detected - memory could not be allocated, etc.";
        case 3:
            return "Error in index - given handle number does not match any currently outstanding requests.";
        case 4:
            return "Cli entries full - maximum number of outstanding ipmi cli entries has been reached.";
        case 5:
            return "Invalid command - provided command is not supported via the ipmi cli interface.";
        case 7:
            return "Response does not fit into cli response message - output data > excess data lost.";
        case 8:
            return "Length exceeded - argument or environment variable length exceeded limit.";
        default:
            return "Unknown response error.";
    }
}

// Closes the handle on every way out once it is open.
class OpenBmc {
public:
    // Zeroed so that guid() is empty if no GUID is ever filled in; optionText() then leaves out
    // "--SGUID".
    OpenBmc() { std::memset(&_handle, 0, sizeof _handle); }
    ~OpenBmc() {
        if (_open) BMC_close(&_handle);
    }
    OpenBmc(const OpenBmc&) = delete;
    OpenBmc& operator=(const OpenBmc&) = delete;

    int open() {
        int rc = BMC_open(&_handle, 0, 1);
        // Remembered so that the destructor closes only a handle that was really opened.
        _open = rc == 0;
        return rc;
    }
    BMC_handle& handle() { return _handle; }
    // The GUID text, read within its field even when the library left it
    // unterminated.
    std::string guid() const { return std::string(_handle.guid, strnlen(_handle.guid, sizeof _handle.guid)); }

private:
    BMC_handle _handle;
    bool _open = false;
};

HostFacts hostFacts(const OpenBmc& bmc, Logger& logger) {
    HostFacts facts;
    if (std::optional<sys::UnameInfo> u = sys::tryGetUname()) facts.kernelRelease = u->release;
    facts.systemGuid = bmc.guid();
    // Cleared so that the message below cannot show an error left by an earlier call.
    errno = 0;
    std::optional<std::string> name = sys::tryGetHostName();
    if (name) {
        // The limit is 254 characters: a name of 300 loses its last 46.
        if (name->size() > kHostNameBuffer - 1) {
            logger.info("host name cut to %zu of %zu characters", kHostNameBuffer - 1, name->size());
            name->resize(kHostNameBuffer - 1);
        }
        facts.hostName = *name;
    } else {
        logger.info("gethostname Error=%s ", std::strerror(errno));
    }
    return facts;
}

}  // namespace

int eventValue(const std::string& eventID) {
    long v = std::strtol(eventID.c_str(), nullptr, 10);
    // Clamped because a plain cast may wrap: with a 64-bit long, "4294967297" would turn into 1
    // and match the event rules in isForwarded().
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

bool isForwarded(const Alert& alert) {
    int event = eventValue(alert.eventID);
    // Above 2 the severity alone decides. At 2 or below provider and event must match one of the
    // pairs exactly: "QZ WBEM" passes with event 4 but not with event 3.
    if (alert.perceivedSeverity > 2) return true;
    if (alert.providerName == "QZ WBEM" && (event == 1 || event == 4)) return true;
    if (alert.providerName == kFibreChannelProvider && event == 1) return true;
    if (alert.providerName == "QZ Test" && event == 1) return true;
    return false;
}

std::string cleanValue(const std::string& value) {
    std::string out = value;
    for (char& c : out) {
        if (isBlankOrControl(static_cast<unsigned char>(c))) c = '_';
    }
    // "--PNAM x" becomes "_-PNAM_x". A value shorter than two characters simply compares unequal,
    // so an empty one is never indexed.
    if (out.compare(0, 2, "--") == 0) out[0] = '_';
    return out;
}

std::string optionText(const Alert& alert, const HostFacts& facts, Logger& logger) {
    const bool fibreChannel = alert.providerName == kFibreChannelProvider;
    std::string head = "--PNAM ";
    // This provider goes out under a fixed name; cleanValue() would have made "QZ_FCHBA" of it.
    head += fibreChannel ? "QZ_Fibre_Channel" : cleanValue(alert.providerName);
    head += " --EID " + cleanValue(alert.eventID);
    head += std::string(" --PVER ") + QZAlertIndication::kProviderVersion;
    head += " --OSTYP " + std::to_string(kOsType);
    if (facts.kernelRelease) head += " --OSVER " + cleanValue(*facts.kernelRelease);
    head += " --EVTTYP " + std::to_string(fibreChannel ? 1 : 2);
    head += " --IMD " + std::to_string(kImpactedDomain);
    if (!facts.systemGuid.empty()) head += " --SGUID " + cleanValue(facts.systemGuid);
    head += " --QZPHYL " + locationText();
    head += " --SFWVER " + cleanValue(alert.systemFirmwareVersion);

    std::string tail;
    // Built before the addresses, though it follows them in the text, because its length decides
    // how much room they have.
    if (facts.hostName) tail = " --SNAM " + cleanValue(*facts.hostName);

    std::string addresses;
    const std::string option = " --NWADD ";
    std::size_t kept = 0;
    // This test keeps the unsigned subtraction below from wrapping round to a huge room.
    if (!alert.networkAddresses.empty() && head.size() + tail.size() + option.size() < kMaxOptionText) {
        // With a head of 7900, a tail of 40 and the 9 characters of the option, 50 are left.
        // Addresses of 15 characters then take 15, 32 and 49 with their "__" separators; a fourth
        // would need 66 and is dropped.
        const std::size_t room = kMaxOptionText - head.size() - tail.size() - option.size();
        for (const std::string& address : alert.networkAddresses) {
            std::string next = (kept == 0 ? "" : "__") + cleanValue(address);
            // Stops at the first address that does not fit, even if a later one is shorter, so the
            // kept ones are always the start of the list.
            if (addresses.size() + next.size() > room) break;
            addresses += next;
            ++kept;
        }
    }
    if (kept < alert.networkAddresses.size()) {
        logger.info("option text too long: %zu of %zu network addresses forwarded", kept,
                    alert.networkAddresses.size());
    }

    std::string text = head;
    if (kept > 0) text += option + addresses;
    text += tail;
    // Reached only when head and tail are too long by themselves, since addresses are added only
    // within the room. The cut takes the end of the text, which is the host name when there is
    // one.
    if (text.size() > kMaxOptionText) {
        logger.info("option text cut to %zu of %zu characters", kMaxOptionText, text.size());
        text.resize(kMaxOptionText);
    }
    return text;
}

int forward(Logger& logger, const Alert& alert) {
    if (!isForwarded(alert)) {
        logger.info("Not forwarded to YB since unsupported eventID %d Providername %s to forward to YB",
                    eventValue(alert.eventID), alert.providerName.c_str());
        return 0;
    }

    OpenBmc bmc;
    if (int rc = bmc.open()) {
        logger.info("BMC_open() failed: %s", BMC_strerror(rc));
        return 1;
    }
    // Another kind of server is a normal case and not a failure, hence the result 0.
    if (bmc.handle().interfaceType != kTremondInterfaceType || bmc.handle().productId != kTremondProductId) {
        logger.info("not forwarded to YB since not a Tremond server");
        return 0;
    }

    YB_CLI_command command;
    // The zeros also end both texts: strncpy below stops one byte short of the name field, and
    // memcpy copies no terminator after at most 7999 of the 8000 option bytes.
    std::memset(&command, 0, sizeof command);
    std::unique_ptr<char[]> out(new (std::nothrow) char[kStdoutCapacity]);
    if (!out) {
        logger.info("Unable to malloc enough memory for stdout.");
        return 1;
    }
    std::unique_ptr<char[]> err(new (std::nothrow) char[kStderrCapacity]);
    if (!err) {
        logger.info("Unable to malloc enough memory for stderr.");
        return 1;
    }

    std::string options = optionText(alert, hostFacts(bmc, logger), logger);
    static_assert(sizeof command.options == kMaxOptionText + 1, "the option field holds the text and a zero");
    std::strncpy(command.name, "MPEventGen", sizeof command.name - 1);
    std::memcpy(command.options, options.data(), options.size());

    logger.info("calling YB_CLI_Exec with arg %s", options.c_str());
    uint8_t response = 0;
    YB_CLI_output stdoutDescriptor{kStdoutCapacity, out.get()};
    YB_CLI_output stderrDescriptor{kStderrCapacity, err.get()};
    int rc = YB_CLI_Exec(&bmc.handle(), &command, &response, &stdoutDescriptor, &stderrDescriptor);
    switch (rc) {
        case 0:
            break;
        case YB_CLI_E_TIMEOUT:
            logger.info("Command time out.");
            return rc;
        case YB_CLI_E_BUFFER_TOO_SMALL:
            logger.info("The size of stdout or stderr is not enough.");
            return rc;
        case YB_CLI_E_NULL_BUFFER:
            logger.info("The pointer to the stdout or stderr is NULL.");
            return rc;
        default:
            logger.info("Unknown interface error(%x).", static_cast<unsigned>(rc));
            return rc;
    }
    // Two results are checked in turn: rc tells whether the exchange worked, and only then does
    // response hold the command's own answer.
    if (response == 0) return 0;
    logger.info("%s", responseMessage(response));
    return 1;
}

}  // namespace EnclosureManager
}  // namespace VRK

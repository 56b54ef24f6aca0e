// Stand-in of the management-processor interface library, driven by the
// simulated server's sim/mp.json (described in sim/README.md).  Traps are
// decoded and kept (SMIFTrapLog.h); the raw request is recorded as well.
#include "SMIFMRI.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Hex.h"
#include "LastingObject.h"
#include "SMIFCommands.h"
#include "SMIFTrapLog.h"
#include "SimMemory.h"
#include "SimState.h"

using vrksim::json;

namespace smif {
namespace {

// The traps kept for recordedTraps(): the latest, as the other stand-ins'
// records (vrksim::keepCall).
constexpr std::size_t kTrapLimit = 16384;

// One log serves every SMIFMRI object and the smif functions below, so calls from different
// threads meet here. Both traps and listener are read and changed only while mutex is held.
struct TrapLog {
    std::mutex mutex;
    std::deque<RecordedTrap> traps;
    std::function<void(const RecordedTrap&)> listener;
};

// Made on first use; the language runs this initialization once even when several threads arrive
// together, so all of them get the same log.
TrapLog& trapLog() {
    static TrapLog* log = VRK::sys::lasting(new TrapLog);
    return *log;
}

// Cuts text that does not fit and always ends it with a zero: with size 16, a 20-character text
// keeps its first 15. size must be at least 1, or size - 1 wraps around.
void copyText(char* to, std::size_t size, const std::string& from) {
    std::size_t n = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// Reads the 32-bit word at a word index (not a byte offset) in host byte order. There is no bounds
// check here, unlike u32At: decodeTrap compares the request's size first and then keeps its
// indexes inside the data area.
uint32_t word(const std::vector<unsigned char>& bytes, std::size_t index) {
    uint32_t w = 0;
    std::memcpy(&w, bytes.data() + index * 4, 4);
    return w;
}

// Decodes as far as the request makes sense and never rejects it: the raw bytes are kept in every
// case, and wellFormed tells whether the rest can be relied on. A request of any other size
// returns at once with just those bytes and wellFormed false.
RecordedTrap decodeTrap(const std::vector<unsigned char>& bytes) {
    RecordedTrap t;
    t.request = bytes;
    if (bytes.size() != sizeof(TrapRequest)) return t;
    t.genericTrap = word(bytes, 2);
    t.specificTrap = word(bytes, 3);
    t.recordCount = word(bytes, 4);
    // A claimed length above TRAP_ENTERPRISE_WORDS is cut down to it; that alone does not make the
    // trap malformed.
    uint32_t enterpriseLength = std::min<uint32_t>(word(bytes, 5), TRAP_ENTERPRISE_WORDS);
    for (uint32_t i = 0; i < enterpriseLength; ++i) t.enterprise.push_back(word(bytes, 6 + i));
    // Positions count words, so the first record starts at byte 52. A record is three words (type,
    // OID length, value length), then the OID words, then the value padded to whole words.
    std::size_t at = 13, end = 13 + TRAP_DATA_WORDS;
    t.wellFormed = true;
    // recordCount is the sender's claim and stays as sent even when fewer bindings are decoded. A
    // huge count cannot run away, because each pass moves at least three words on and the check
    // against end stops it. A count of 0 leaves a well-formed trap without bindings.
    for (uint32_t r = 0; r < t.recordCount; ++r) {
        if (at + 3 > end) {
            t.wellFormed = false;
            break;
        }
        RecordedBinding b;
        b.type = word(bytes, at);
        uint32_t oidLength = word(bytes, at + 1);
        b.valueLength = word(bytes, at + 2);
        // Rounds the bytes up to words: a 5-byte value takes (5 + 3) / 4 = 2 words. With a 10-word
        // OID the record is 3 + 10 + 2 = 15 words, so a first record at 13 is followed by one at
        // 28.
        std::size_t valueWords = (b.valueLength + 3) / 4;
        // The two length limits are tested before the sum. A valueLength near the 32-bit maximum
        // would wrap in the rounding above and give a tiny valueWords, and the limit of 48 is what
        // catches it. Bindings decoded before the bad record are kept.
        if (oidLength > 24 || b.valueLength > 48 || at + 3 + oidLength + valueWords > end) {
            t.wellFormed = false;
            break;
        }
        for (uint32_t i = 0; i < oidLength; ++i) b.oid.push_back(word(bytes, at + 3 + i));
        const unsigned char* v = bytes.data() + (at + 3 + oidLength) * 4;
        b.value.assign(v, v + b.valueLength);
        t.bindings.push_back(std::move(b));
        at += 3 + oidLength + valueWords;
    }
    return t;
}

// Gives the fault's result code, with 0 for no fault, so a fault whose rc is 0 has no effect on
// callers of this function.
int faultRc(const std::string& point) {
    if (auto f = vrksim::checkFault(point)) return f->rc;
    return 0;
}

// The pointer leads into d and is valid only as long as d is. A missing list, a list that is not
// an array and an index past its end all give nullptr, which CMD_GET_INFO turns into error code 1.
const json* processor(const json& d, uint32_t index) {
    if (!d.contains("processors") || !d["processors"].is_array() || index >= d["processors"].size())
        return nullptr;
    return &d["processors"][index];
}

// Expects a zeroed answer, since the three counts serve as running indexes and are never reset
// here. Keys absent from the description take the defaults given in each call.
void fillInfo(const json& p, InfoAnswer& a) {
    a.type = p.value("type", 0u);
    a.enabled = p.value("enabled", 2u);
    a.hwVersion = p.value("hwVersion", 0u);
    a.fwMajor = p.value("fwMajor", 0u);
    a.fwMinor = p.value("fwMinor", 0u);
    a.fwDate = p.value("fwDate", 0u);
    a.nicCondition = p.value("nicCondition", 0u);
    a.selfTestError = p.value("selfTestError", 0u);
    a.loginThreshold = static_cast<uint16_t>(p.value("loginThreshold", 0u));
    a.loginThresholdExceeded = p.value("loginThresholdExceeded", false) ? 1 : 0;
    a.interfaceError = p.value("interfaceError", false) ? 1 : 0;
    a.ipv6PrefixLength = p.value("ipv6PrefixLength", 0u);
    a.ipv6AddressSource = p.value("ipv6AddressSource", 0u);
    copyText(a.hostName, sizeof a.hostName, p.value("hostName", std::string()));
    copyText(a.ipv4Address, sizeof a.ipv4Address, p.value("ipv4Address", std::string()));
    copyText(a.ipv4SubnetMask, sizeof a.ipv4SubnetMask, p.value("ipv4SubnetMask", std::string()));
    copyText(a.ipv4Gateway, sizeof a.ipv4Gateway, p.value("ipv4Gateway", std::string()));
    copyText(a.permanentAddress, sizeof a.permanentAddress, p.value("permanentAddress", std::string()));
    copyText(a.ipv6Address, sizeof a.ipv6Address, p.value("ipv6Address", std::string()));
    copyText(a.ipv6Gateway, sizeof a.ipv6Gateway, p.value("ipv6Gateway", std::string()));
    copyText(a.url, sizeof a.url, p.value("url", std::string()));
    // Entries beyond MAX_PROTOCOLS are dropped silently, and the count equals the number of slots
    // filled; the managed addresses are limited in the same way.
    for (const json& c : p.value("protocols", json::array())) {
        if (a.protocolCount >= MAX_PROTOCOLS) break;
        a.protocols[a.protocolCount++] = c.get<uint32_t>();
    }
    for (const json& m : p.value("managed", json::array())) {
        if (a.managedCount >= MAX_MANAGED) break;
        ManagedAddress& out = a.managed[a.managedCount++];
        copyText(out.address, sizeof out.address, m.value("address", std::string()));
        out.prefixLength = static_cast<uint16_t>(m.value("prefixLength", 0u));
        out.source = static_cast<uint16_t>(m.value("source", 0u));
        out.state = m.value("state", 0u);
    }
    for (const json& f : p.value("pci", json::array())) {
        // The first entry that is not an array of four ends the loop, so the valid entries after
        // it are left out too: good, bad, good gives a pciCount of 1.
        if (a.pciCount >= MAX_PCI || !f.is_array() || f.size() != 4) break;
        a.pci[a.pciCount++] = PciFunction{f[0].get<uint32_t>(), f[1].get<uint32_t>(), f[2].get<uint32_t>(),
                                          f[3].get<uint32_t>()};
    }
}

// A word that does not lie wholly within the request reads as 0, so optional fields of a short
// request need no check of their own.
uint32_t u32At(const std::vector<unsigned char>& bytes, std::size_t offset) {
    uint32_t w = 0;
    if (offset + 4 <= bytes.size()) std::memcpy(&w, bytes.data() + offset, 4);
    return w;
}

// Drops a word that does not fit whole, so a short response buffer gets the leading fields and no
// write passes its end: with length 98 the word at 92 is written and the one at 96 is not.
void putU32(unsigned char* out, std::size_t length, std::size_t offset, uint32_t value) {
    if (offset + 4 <= length) std::memcpy(out + offset, &value, 4);
}

// The management processor's code of a board status the model holds in the
// ROM's terms (0, 4 and 5 installed, 2 not installed).
uint32_t processorBoardStatus(uint32_t rom) {
    // Codes shift between the two sides: 4 becomes 3 and 5 becomes 4, while a value without a case
    // of its own, such as 3, becomes 1.
    switch (rom) {
        case 0:
            return 0;
        case 2:
            return 2;
        case 4:
            return 3;
        case 5:
            return 4;
        default:
            return 1;
    }
}

// Memory requests ("RQi$"): subsystem status, board status and module data,
// answered from the simulated memory subsystem (sim/memory.json), which the
// ROM call device answers from too.  The check words at 16, 24 and 48 are
// set unless the scenario names one to leave zero ("mpBadCheckField").
bool answerMemory(const std::vector<unsigned char>& request, unsigned char* out, std::size_t length) {
    // The 52 bytes cover the signature at 8 and the function at 28. Fields further on, such as 80
    // and 88, may still be absent and then read as 0. Returning false makes getResponse report a
    // failed exchange.
    if (request.size() < 52 || u32At(request, 8) != MEMORY_SIGNATURE) return false;
    using vrksim::memory::element;
    using vrksim::memory::number;
    // The shared pointer keeps the document alive while memory refers to it.
    const std::shared_ptr<const json> held = vrksim::memory::document();
    const json& memory = *held;
    uint32_t function = u32At(request, 28);
    for (std::size_t check : {16, 24, 48})
        if (number(memory, "mpBadCheckField") != check) putU32(out, length, check, 1);
    switch (function) {
        case MEMORY_SUBSYSTEM_STATUS:
            putU32(out, length, 52, number(memory, "subsystemStatus"));
            return true;
        case MEMORY_BOARD_STATUS: {
            json b = vrksim::memory::board(memory, u32At(request, 80));
            // A board that is not in the model is still a successful answer, with the code for not
            // installed.
            putU32(out, length, 92, b.empty() ? 2u : processorBoardStatus(number(b, "status")));
            for (std::size_t i = 0; i < 4; ++i) putU32(out, length, 96 + 4 * i, element(b, "flags", i));
            putU32(out, length, 112, number(b, "mirrorGroup"));
            return true;
        }
        case MEMORY_MODULE_DATA: {
            // Layouts with boards send the board at 80 (0xFFFFFFFF at 72),
            // the others the processor entry at 72.
            const uint32_t slot72 = u32At(request, 72);
            const uint32_t entry = slot72 == 0xFFFFFFFFu ? u32At(request, 80) : slot72;
            json m = vrksim::memory::module(memory, entry, u32At(request, 88));
            putU32(out, length, 100, number(m, "present"));
            putU32(out, length, 104, number(m, "state"));
            putU32(out, length, 108, number(m, "usage"));
            putU32(out, length, 112, number(m, "spare"));
            // The second and third info words trade places in the answer: info[1] goes to 124 and
            // info[2] to 120.
            const std::size_t at[] = {116, 124, 120};
            for (std::size_t i = 0; i < 3; ++i) putU32(out, length, at[i], element(m, "info", i));
            return true;
        }
        default:
            return false;
    }
}

// Builds the key under which the description lists a blob, "namespace/name". strnlen stops at the
// field's size, so a field filled to its last byte without a zero is read correctly.
std::string blobKey(const char* ns, std::size_t nsSize, const char* name, std::size_t nameSize) {
    return std::string(ns, strnlen(ns, nsSize)) + "/" + std::string(name, strnlen(name, nameSize));
}

// Answers one command into `answer` (already zeroed, `length` bytes).
// Returns false for a failed exchange.
bool answer(unsigned int command, std::vector<unsigned char>& request, unsigned char* out,
            std::size_t length) {
    // The description is loaded for each command, so a change made between two exchanges shows in
    // the second.
    json d = vrksim::load("mp");
    // Copies no more than the caller's buffer holds; a shorter buffer receives the first bytes of
    // the record.
    auto put = [&](const auto& value) { std::memcpy(out, &value, std::min(sizeof value, length)); };
    switch (command) {
        // A malformed trap is recorded and answered like any other; the exchange succeeds, and a
        // refusal is told by errorCode alone.
        case CMD_SNMP_TRAP: {
            RecordedTrap t = decodeTrap(request);
            t.errorCode = d.value("trapErrorCode", 0u);
            // checkFault is asked directly instead of through faultRc, so a fault with rc 0 counts
            // here and can replace a non-zero trapErrorCode.
            if (auto f = vrksim::checkFault("mp.trapErrorCode")) t.errorCode = static_cast<uint32_t>(f->rc);
            Answer a{};
            a.errorCode = t.errorCode;
            put(a);
            // The listener is copied under the lock and called after it is released. Called under
            // the lock, a listener that uses recordedTraps() would wait for the mutex its own
            // thread holds.
            std::function<void(const RecordedTrap&)> listener;
            {
                TrapLog& log = trapLog();
                std::lock_guard<std::mutex> lock(log.mutex);
                vrksim::keepCall(log.traps, t, kTrapLimit);
                listener = log.listener;
            }
            if (listener) listener(t);
            return true;
        }
        case CMD_GET_INFO: {
            if (request.size() < sizeof(InfoRequest)) return false;
            InfoRequest r;
            std::memcpy(&r, request.data(), sizeof r);
            InfoAnswer a{};
            // An unknown index is an error inside the answer, not a failed exchange: getResponse
            // still returns 1.
            if (const json* p = processor(d, r.index))
                fillInfo(*p, a);
            else
                a.errorCode = 1;
            put(a);
            return true;
        }
        case CMD_SET_HOST_NAME: {
            if (request.size() < sizeof(HostNameRequest)) return false;
            HostNameRequest r;
            std::memcpy(&r, request.data(), sizeof r);
            try {
                vrksim::set("mp.osHostName", std::string(r.hostName, strnlen(r.hostName, sizeof r.hostName)));
            } catch (const std::exception&) {
                return false;  // the simulated processor's state cannot be written
            }
            put(Answer{});
            return true;
        }
        case CMD_BLOB_OPEN: {
            if (request.size() < sizeof(BlobOpenRequest)) return false;
            BlobOpenRequest r;
            std::memcpy(&r, request.data(), sizeof r);
            std::string key = blobKey(r.blobNamespace, sizeof r.blobNamespace, r.blobName, sizeof r.blobName);
            BlobOpenAnswer a{};
            const json blobs = d.value("blobs", json::object());
            if (!blobs.contains(key)) {
                a.errorCode = 2;
            } else {
                // Text that is not valid hex counts as an empty blob, which opens with size 0 and
                // no error.
                auto bytes =
                    vrksim::fromHex(blobs[key].get<std::string>()).value_or(std::vector<unsigned char>{});
                a.size = static_cast<uint32_t>(bytes.size());
                // The handle is the key's hash cut to 31 bits, and no list of open blobs is kept.
                // It holds only within this process, as std::hash may differ from one run to the
                // next.
                a.blobHandle = static_cast<uint32_t>(std::hash<std::string>{}(key)&0x7FFFFFFF);
            }
            put(a);
            return true;
        }
        case CMD_BLOB_READ: {
            if (request.size() < sizeof(BlobReadRequest)) return false;
            BlobReadRequest r;
            std::memcpy(&r, request.data(), sizeof r);
            BlobReadAnswer a{};
            const json blobs = d.value("blobs", json::object());
            bool found = false;
            for (auto& [key, value] : blobs.items()) {
                // Finds the blob by hashing each key in the same way as CMD_BLOB_OPEN; the two
                // expressions must stay alike or no handle would match.
                if ((std::hash<std::string>{}(key)&0x7FFFFFFF) != r.blobHandle) continue;
                found = true;
                auto bytes = vrksim::fromHex(value.get<std::string>()).value_or(std::vector<unsigned char>{});
                // Clamping the offset first keeps the subtraction in the next line from wrapping.
                // For a 10-byte blob, offset 8 and length 100 give 2 bytes; offset 12 becomes 10
                // and gives 0 bytes without an error, which marks the end.
                std::size_t offset = std::min<std::size_t>(r.offset, bytes.size());
                std::size_t n = std::min<std::size_t>({r.length, BLOB_PIECE, bytes.size() - offset});
                if (n) std::memcpy(a.data, bytes.data() + offset, n);
                a.length = static_cast<uint32_t>(n);
            }
            if (!found) a.errorCode = 2;
            // A scenario can make the answer claim more than it was asked for.
            if (auto f = vrksim::checkFault("mp.blobPieceLength")) a.length = static_cast<uint32_t>(f->rc);
            put(a);
            return true;
        }
        case CMD_MEMORY:
            return answerMemory(request, out, length);
        default:
            return false;
    }
}

}  // namespace

// The copy is complete before the lock is released, so the caller can walk it while new traps
// arrive.
std::vector<RecordedTrap> recordedTraps() {
    TrapLog& log = trapLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    return {log.traps.begin(), log.traps.end()};
}

// Empties the log but leaves the listener in place.
void clearRecordedTraps() {
    TrapLog& log = trapLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.traps.clear();
}

// There is one listener at a time and a new one replaces it. A trap already being answered on
// another thread may still call the previous one, from the copy it took.
void setTrapListener(std::function<void(const RecordedTrap&)> listener) {
    TrapLog& log = trapLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.listener = std::move(listener);
}

std::string oidText(const std::vector<uint32_t>& oid) {
    std::string out;
    for (uint32_t n : oid) {
        if (!out.empty()) out += '.';
        out += std::to_string(n);
    }
    return out;
}

}  // namespace smif

SMIFMRI::SMIFMRI(Logger& logger) : _logger(logger) {}

// Closes only what is still open, so an object closed by hand does not record a second closeMP.
SMIFMRI::~SMIFMRI() {
    if (_open) closeMP();
}

bool SMIFMRI::openMP() {
    // Recorded before the checks, so refused attempts appear among the calls too. They are not
    // counted as opens, which keeps the open and close counts of "mp.channel" comparable.
    vrksim::record("SMIFMRI::openMP", "");
    if (smif::faultRc("mp.openMP")) return false;
    if (!vrksim::view("mp")->value("channel", true)) return false;
    _open = true;
    vrksim::countOpen("mp.channel");
    return true;
}

int SMIFMRI::getResponse(unsigned int command, void* request, unsigned int requestLength, void* response,
                         unsigned int responseLength) {
    // These refusals come before the call is recorded. A null pointer is accepted when its length
    // is 0.
    if (!_open || (!request && requestLength) || (!response && responseLength)) return 0;
    unsigned char* req = static_cast<unsigned char*>(request);
    // The request is copied before the response is cleared, so the caller may pass one buffer for
    // both.
    std::vector<unsigned char> bytes(req, req + requestLength);
    vrksim::record("SMIFMRI::getResponse", std::to_string(command), bytes);
    // The first point fails any command, the second a single one, as in "mp.getResponse[999]". A
    // fault leaves the response untouched, whereas a failure inside answer() comes after it was
    // zeroed.
    if (smif::faultRc("mp.getResponse") || smif::faultRc("mp.getResponse[" + std::to_string(command) + "]"))
        return 0;
    if (responseLength) std::memset(response, 0, responseLength);
    return smif::answer(command, bytes, static_cast<unsigned char*>(response), responseLength) ? 1 : 0;
}

void SMIFMRI::closeMP() {
    vrksim::record("SMIFMRI::closeMP", "");
    // A second close is recorded but not counted.
    if (!_open) return;
    _open = false;
    vrksim::countClose("mp.channel");
}

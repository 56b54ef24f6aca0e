// Stand-in of the BMC access library, driven by the simulated server's
// sim/bmc.json (described in sim/README.md).  ROM environment variables are
// written back into that document, so they outlive the process.
#include "vorbmc.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Hex.h"
#include "LastingObject.h"
#include "SimMemory.h"
#include "SimState.h"

using vrksim::json;

extern "C" const physloc_t BMC_physloc_NULL = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

namespace {

constexpr uint32_t kMagic = 0x424D4321;  // "BMC!"

// What a session owns until BMC_close: its SDR list and cell records.
struct Session {
    std::vector<BMC_SDR> sdrs;
    std::vector<BMC_CellInfo> cells;  // BMC_CELL_MAX entries
    std::vector<bool> haveCell;
};

struct Sessions {
    std::mutex mutex;
    std::map<uint32_t, std::unique_ptr<Session>> open;
    uint32_t next = 1;
    // Readings taken per simulated server (its root), per SDR index: a
    // fresh server starts its scripted sequences afresh.
    std::map<std::string, std::map<std::string, std::size_t>> sensorCalls;
};

Sessions& sessions() {
    static Sessions* s = VRK::sys::lasting(new Sessions);
    return *s;
}

// The BMC document as read, without a copy.
std::shared_ptr<const json> doc() { return vrksim::view("bmc"); }

// The SPD bytes of one DIMM, decoded once per reading of the memory
// document: a DIMM's SPD is read a few bytes at a time.
class SpdImages {
public:
    std::shared_ptr<const std::vector<unsigned char>> of(unsigned entry, unsigned dimm) {
        std::shared_ptr<const json> current = vrksim::memory::document();
        std::lock_guard<std::mutex> lock(_mutex);
        if (current != _document) {
            _images.clear();
            _document = current;
        }
        auto& image = _images[{entry, dimm}];
        if (!image)
            image = std::make_shared<const std::vector<unsigned char>>(
                vrksim::memory::spd(*current, entry, dimm));
        return image;
    }

private:
    std::mutex _mutex;
    std::shared_ptr<const json> _document;
    std::map<std::pair<unsigned, unsigned>, std::shared_ptr<const std::vector<unsigned char>>> _images;
};

SpdImages& spdImages() {
    static SpdImages* images = VRK::sys::lasting(new SpdImages);
    return *images;
}

int faultRc(const std::string& point) {
    if (auto f = vrksim::checkFault(point)) return f->rc;
    return 0;
}

// memcpy that accepts an empty source (whose data() may be null).
void copyBytes(void* to, const unsigned char* from, std::size_t n) {
    if (n) std::memcpy(to, from, n);
}

bool isOpen(const BMC_handle* h) { return h && h->magic == kMagic; }

void copyText(char* to, std::size_t size, const std::string& from) {
    std::size_t n = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

std::vector<unsigned char> hexOf(const json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_string()) return {};
    return vrksim::fromHex(j[key].get<std::string>()).value_or(std::vector<unsigned char>{});
}

physloc_t physlocOf(const json& j, const char* key) {
    physloc_t loc = BMC_physloc_NULL;
    if (j.contains(key) && j[key].is_string()) BMC_str_to_physloc(j[key].get<std::string>().c_str(), &loc);
    return loc;
}

BMC_SDR makeSdr(const json& j, uint32_t index) {
    BMC_SDR r;
    std::memset(&r, 0, sizeof r);
    std::vector<unsigned char> raw = hexOf(j, "raw");
    r.rawLength = static_cast<uint8_t>(std::min<std::size_t>(raw.size(), BMC_SDR_RAW_MAX));
    copyBytes(r.raw, raw.data(), r.rawLength);
    auto byteAt = [&](std::size_t i) -> uint8_t { return i < r.rawLength ? r.raw[i] : 0; };
    r.recordType = static_cast<uint8_t>(j.value("recordType", static_cast<int>(byteAt(3))));
    r.sensorType = static_cast<uint8_t>(j.value("sensorType", 0));
    r.eventReadingType = static_cast<uint8_t>(j.value("eventReadingType", 0));
    r.unitsFlags = static_cast<uint8_t>(j.value("unitsFlags", 0));
    r.unitsBase = static_cast<uint8_t>(j.value("unitsBase", 0));
    r.unitsModifier = static_cast<uint8_t>(j.value("unitsModifier", 0));
    r.entityId = static_cast<uint8_t>(j.value("entityId", static_cast<int>(byteAt(12))));
    r.hasOemExtension = j.value("oemExtension", false) ? 1 : 0;
    copyText(r.name, sizeof r.name, j.value("name", std::string()));
    r.physloc = physlocOf(j, "physloc");
    r.index = index;
    return r;
}

Session* sessionOf(const BMC_handle* h) {
    Sessions& s = sessions();
    auto it = s.open.find(h->session);
    return it == s.open.end() ? nullptr : it->second.get();
}

}  // namespace

extern "C" {

int BMC_physloc_to_str(physloc_t location, char* buffer) {
    if (!buffer) return BMC_E_BAD_ARGUMENT;
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 8; ++i) {
        buffer[2 * i] = digits[location.byte[i] >> 4];
        buffer[2 * i + 1] = digits[location.byte[i] & 0xF];
    }
    buffer[16] = '\0';
    return 0;
}

int BMC_str_to_physloc(const char* text, physloc_t* location) {
    if (!location) return BMC_E_BAD_ARGUMENT;
    *location = BMC_physloc_NULL;
    if (!text || std::strlen(text) != 16) return BMC_E_BAD_ARGUMENT;
    auto bytes = vrksim::fromHex(text);
    if (!bytes || bytes->size() != 8) return BMC_E_BAD_ARGUMENT;
    std::memcpy(location->byte, bytes->data(), 8);
    return 0;
}

int BMC_open(BMC_handle* handle, int options, int client) {
    vrksim::record("BMC_open", "options=" + std::to_string(options) + " client=" + std::to_string(client));
    if (!handle) return BMC_E_BAD_ARGUMENT;
    std::memset(handle, 0, sizeof *handle);
    if (int rc = faultRc("bmc.BMC_open")) return rc;
    if (int rc = faultRc("bmc.BMC_open[" + std::to_string(client) + "]")) return rc;
    const std::shared_ptr<const json> held = doc();
    const json& d = *held;
    if (!d.value("reachable", true)) return BMC_E_UNREACHABLE;

    auto session = std::make_unique<Session>();
    if (d.contains("sdrs") && d["sdrs"].is_array()) {
        uint32_t i = 0;
        for (const json& r : d["sdrs"]) session->sdrs.push_back(makeSdr(r, i++));
    }
    session->cells.resize(BMC_CELL_MAX);
    session->haveCell.assign(BMC_CELL_MAX, false);
    if (d.contains("cells") && d["cells"].is_object()) {
        for (auto& [key, c] : d["cells"].items()) {
            int n = std::atoi(key.c_str());
            if (n < 0 || n >= BMC_CELL_MAX || !c.is_object()) continue;
            BMC_CellInfo& info = session->cells[n];
            std::memset(&info, 0, sizeof info);
            info.physloc = physlocOf(c, "physloc");
            if (c.contains("dimms") && c["dimms"].is_array()) {
                for (const json& e : c["dimms"]) {
                    if (info.nDimms >= BMC_CELL_DIMM_MAX || !e.is_array() || e.size() != 4) break;
                    BMC_CellDimm& dimm = info.dimms[info.nDimms++];
                    dimm.socketId = e[0].get<uint8_t>();
                    dimm.sizeExponent = e[1].get<uint8_t>();
                    dimm.state = e[2].get<uint8_t>();
                    dimm.presence = e[3].get<uint8_t>();
                }
            }
            session->haveCell[n] = true;
        }
    }

    handle->interfaceType = d.value("interfaceType", 1u);
    handle->productId = static_cast<uint16_t>(d.value("productId", 0u));
    handle->partitionNumber = d.value("partitionNumber", 0u);
    handle->groupAPropertyId = d.value("groupAPropertyId", 0u);
    handle->blade = d.value("blade", false) ? 1u : 0u;
    copyText(handle->guid, sizeof handle->guid, d.value("guid", std::string()));

    Sessions& s = sessions();
    std::lock_guard<std::mutex> lock(s.mutex);
    handle->session = s.next++;
    handle->nSDRs = static_cast<uint32_t>(session->sdrs.size());
    handle->sdrs = session->sdrs.empty() ? nullptr : session->sdrs.data();
    s.open[handle->session] = std::move(session);
    handle->magic = kMagic;
    vrksim::countOpen("bmc.handle");
    return BMC_OK;
}

int BMC_close(BMC_handle* handle) {
    vrksim::record("BMC_close", "");
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    Sessions& s = sessions();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.open.erase(handle->session);
    }
    handle->magic = 0;
    handle->sdrs = nullptr;
    handle->nSDRs = 0;
    vrksim::countClose("bmc.handle");
    return BMC_OK;
}

const char* BMC_strerror(int code) {
    // clang-format off
    switch (code) {
        case BMC_OK: return "Success";
        case BMC_E_UNREACHABLE: return "BMC not reachable";
        case BMC_E_NOT_OPEN: return "BMC handle not open";
        case BMC_E_BAD_ARGUMENT: return "Invalid argument";
        case BMC_E_EV_NOT_FOUND: return "Environment variable not found";
        case BMC_E_EV_IO: return "Environment variable access failed";
        case BMC_E_EAGAIN: return "Resource temporarily unavailable";
        case BMC_E_FRU_PARTIAL: return "FRU data incomplete";
        default: return "BMC interface error";
    }
    // clang-format on
}

int BMC_EV_get(BMC_handle* handle, const char* name, void* buffer, uint16_t* length) {
    std::string var = name ? name : "";
    vrksim::record("BMC_EV_get", var);
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!name || !buffer || !length) return BMC_E_BAD_ARGUMENT;
    if (int rc = faultRc("bmc.BMC_EV_get[" + var + "]")) return rc;
    const std::shared_ptr<const json> held = doc();
    const json& d = *held;
    if (!d.contains("romvars") || !d["romvars"].contains(var)) return BMC_E_EV_NOT_FOUND;
    auto bytes = vrksim::fromHex(d["romvars"][var].get<std::string>());
    if (!bytes) return BMC_E_EV_IO;
    uint16_t n = static_cast<uint16_t>(std::min<std::size_t>(bytes->size(), *length));
    copyBytes(buffer, bytes->data(), n);
    *length = n;
    return BMC_OK;
}

int BMC_EV_set(BMC_handle* handle, const char* name, const void* buffer, uint16_t length) {
    std::string var = name ? name : "";
    const unsigned char* p = static_cast<const unsigned char*>(buffer);
    std::vector<unsigned char> bytes(p, p + (p ? length : 0));
    vrksim::record("BMC_EV_set", var, bytes);
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!name || (!buffer && length)) return BMC_E_BAD_ARGUMENT;
    if (int rc = faultRc("bmc.BMC_EV_set[" + var + "]")) return rc;
    try {
        vrksim::set("bmc.romvars." + var, vrksim::toHex(bytes));
    } catch (const std::exception&) {
        return BMC_E_EV_IO;  // the simulated BMC's state cannot be written
    }
    return BMC_OK;
}

int BMC_open_TUBO(BMC_handle* handle) {
    vrksim::record("BMC_open_TUBO", "");
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    vrksim::countOpen("bmc.tubo");
    return BMC_OK;
}

int BMC_close_TUBO(BMC_handle* handle) {
    vrksim::record("BMC_close_TUBO", "");
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    vrksim::countClose("bmc.tubo");
    return BMC_OK;
}

int BMC_RKL_get_entry(BMC_handle* handle, BMC_RKL_entry* entry, int options) {
    (void)options;
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!entry) return BMC_E_BAD_ARGUMENT;
    int32_t previous = entry->entryNumber;
    vrksim::record("BMC_RKL_get_entry", std::to_string(previous));
    if (int rc = faultRc("bmc.BMC_RKL_get_entry")) return rc;
    const std::shared_ptr<const json> held = doc();
    const json& d = *held;
    std::memset(entry, 0, sizeof *entry);
    // Entry numbers are 1-based positions in the log; 0 asks for the first.
    std::size_t index = previous <= 0 ? 0 : static_cast<std::size_t>(previous);
    if (!d.contains("rkl") || !d["rkl"].is_array() || index >= d["rkl"].size()) {
        entry->entryNumber = -1;
        return BMC_OK;
    }
    const json& e = d["rkl"][index];
    entry->entryNumber = static_cast<int32_t>(index + 1);
    entry->timestamp = e.value("timestamp", 0u);
    entry->severity = static_cast<uint8_t>(e.value("severity", 0));
    entry->code = static_cast<uint8_t>(e.value("code", 0));
    entry->entryClass = static_cast<uint16_t>(e.value("class", 0));
    entry->locationKind = static_cast<uint16_t>(e.value("locationKind", 0));
    entry->socket = static_cast<uint8_t>(e.value("socket", 0xFF));
    entry->slot = static_cast<uint8_t>(e.value("slot", 0xFF));
    copyText(entry->text, sizeof entry->text, e.value("text", std::string()));
    return BMC_OK;
}

int BMC_sensor_read(BMC_handle* handle, const BMC_SDR* record, BMC_sensor_reading* reading) {
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!record || !reading) return BMC_E_BAD_ARGUMENT;
    std::string key = std::to_string(record->index);
    vrksim::record("BMC_sensor_read", key);
    if (int rc = faultRc("bmc.BMC_sensor_read[" + key + "]")) return rc;
    std::memset(reading, 0, sizeof *reading);
    const std::shared_ptr<const json> held = doc();
    const json& d = *held;
    std::size_t call;
    {
        Sessions& s = sessions();
        std::lock_guard<std::mutex> lock(s.mutex);
        call = s.sensorCalls[vrksim::root()][key]++;
    }
    // A scripted sequence of raw first bytes per record; the last one repeats.
    if (d.contains("sensorReadings") && d["sensorReadings"].contains(key)) {
        const json& seq = d["sensorReadings"][key];
        if (seq.is_array() && !seq.empty())
            reading->raw[0] = seq[std::min(call, seq.size() - 1)].get<uint8_t>();
    }
    return BMC_OK;
}

int BMC_CmdRsp(BMC_handle* handle, const uint8_t* request, int requestLength, uint8_t* response,
               int responseLength) {
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!request || requestLength <= 0 || !response || responseLength <= 0) return BMC_E_BAD_ARGUMENT;
    std::vector<unsigned char> req(request, request + requestLength);
    vrksim::record("BMC_CmdRsp", vrksim::toHex(req), req);
    std::memset(response, 0, static_cast<std::size_t>(responseLength));
    // OEM SPD read: D8 07 01 <processor or board> <dimm> <offset> <count>.
    if (requestLength >= 7 && request[0] == 0xD8 && request[1] == 0x07 && request[2] == 0x01) {
        if (int rc = faultRc("bmc.BMC_CmdRsp[" + std::to_string(request[5]) + "]")) return rc;
        // Served from the simulated memory subsystem (sim/memory.json), which
        // the ROM call device and the management processor answer from too.
        const auto image = spdImages().of(request[3], request[4]);
        const std::vector<unsigned char>& spd = *image;
        if (spd.empty()) return BMC_E_BAD_ARGUMENT;
        for (int i = 0; i < request[6] && 1 + i < responseLength; ++i) {
            std::size_t at = static_cast<std::size_t>(request[5]) + static_cast<std::size_t>(i);
            response[1 + i] = at < spd.size() ? spd[at] : 0;
        }
        return BMC_OK;
    }
    const std::shared_ptr<const json> held = doc();
    const json& d = *held;
    // OEM LED list: D8 10 -> count, then (type, state) pairs.
    if (requestLength >= 2 && request[0] == 0xD8 && request[1] == 0x10) {
        if (int rc = faultRc("bmc.BMC_CmdRsp[leds]")) return rc;
        int count = 0;
        if (d.contains("leds") && d["leds"].is_array()) {
            for (const json& led : d["leds"]) {
                int at = 1 + 2 * count;
                if (at + 1 >= responseLength || !led.is_array() || led.size() != 2) break;
                response[at] = led[0].get<uint8_t>();
                response[at + 1] = led[1].get<uint8_t>();
                ++count;
            }
        }
        response[0] = static_cast<uint8_t>(count);
        return BMC_OK;
    }
    // IPMI Get LAN Configuration Parameters (0C 02), parameter 5: MAC address.
    if (requestLength >= 4 && request[0] == 0x0C && request[1] == 0x02 && request[3] == 0x05) {
        if (int rc = faultRc("bmc.BMC_CmdRsp[lan]")) return rc;
        auto mac = vrksim::fromHex(d.value("lanMac", std::string())).value_or(std::vector<unsigned char>{});
        if (mac.size() != 6) {
            response[0] = 0x80;  // parameter not supported
            return BMC_OK;
        }
        response[1] = 0x11;
        for (int i = 0; i < 6 && 2 + i < responseLength; ++i)
            response[2 + i] = mac[static_cast<std::size_t>(i)];
        return BMC_OK;
    }
    // IPMI Get Device ID (06 01): firmware revision in bytes 3 (major) and 4 (minor, BCD).
    if (requestLength >= 2 && request[0] == 0x06 && request[1] == 0x01) {
        if (int rc = faultRc("bmc.BMC_CmdRsp[deviceId]")) return rc;
        json id = d.value("deviceId", json::object());
        const uint8_t bytes[] = {0,
                                 static_cast<uint8_t>(id.value("deviceId", 0x20)),
                                 static_cast<uint8_t>(id.value("revision", 1)),
                                 static_cast<uint8_t>(id.value("fwMajor", 1) & 0x7F),
                                 static_cast<uint8_t>(id.value("fwMinor", 0)),
                                 0x02};
        std::memcpy(response, bytes,
                    std::min<std::size_t>(sizeof bytes, static_cast<std::size_t>(responseLength)));
        return BMC_OK;
    }
    // IPMI Set System Info Parameters (06 58), parameter 2: system name.
    if (requestLength >= 5 && request[0] == 0x06 && request[1] == 0x58 && request[2] == 0x02) {
        if (int rc = faultRc("bmc.BMC_CmdRsp[systemName]")) return rc;
        // Bytes: set selector, then (in set 0) encoding and length before the text.
        std::size_t start = request[3] == 0 ? 6 : 4;
        std::string text;
        for (std::size_t i = start; i < static_cast<std::size_t>(requestLength) && request[i]; ++i)
            text += static_cast<char>(request[i]);
        if (request[3] != 0) {  // a later block continues the name
            auto held = vrksim::get("bmc.systemName");
            if (held && held->is_string()) text = held->get<std::string>() + text;
        }
        try {
            vrksim::set("bmc.systemName", text);
        } catch (const std::exception&) {
            return BMC_E_UNREACHABLE;
        }
        return BMC_OK;
    }
    if (int rc = faultRc("bmc.BMC_CmdRsp")) return rc;
    return BMC_E_BAD_ARGUMENT;
}

int BMC_property_get(BMC_handle* handle, uint32_t propertyId, int index, int options, uint32_t size,
                     void* buffer) {
    vrksim::record("BMC_property_get", std::to_string(propertyId) + " " + std::to_string(index) + " " +
                                           std::to_string(options) + " " + std::to_string(size));
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!buffer) return BMC_E_BAD_ARGUMENT;
    if (int rc = faultRc("bmc.BMC_property_get")) return rc;
    std::vector<unsigned char> bytes = hexOf(*doc(), "groupA");
    std::memset(buffer, 0, size);
    copyBytes(buffer, bytes.data(), std::min<std::size_t>(bytes.size(), size));
    return BMC_OK;
}

int BMC_CellInfo_get(BMC_handle* handle, int cell, const BMC_CellInfo** info) {
    vrksim::record("BMC_CellInfo_get", std::to_string(cell));
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!info || cell < 0 || cell >= BMC_CELL_MAX) return BMC_E_BAD_ARGUMENT;
    if (int rc = faultRc("bmc.BMC_CellInfo_get[" + std::to_string(cell) + "]")) return rc;
    Sessions& s = sessions();
    std::lock_guard<std::mutex> lock(s.mutex);
    Session* session = sessionOf(handle);
    if (!session || !session->haveCell[static_cast<std::size_t>(cell)]) return BMC_E_BAD_ARGUMENT;
    *info = &session->cells[static_cast<std::size_t>(cell)];
    return BMC_OK;
}

int BMC_FRU_read(BMC_handle* handle, const BMC_SDR* record, int options, BMC_FRU* fru) {
    (void)options;
    if (!fru) return BMC_E_BAD_ARGUMENT;
    std::memset(fru, 0, sizeof *fru);
    // Every read allocates, so that a missing BMC_FRU_free shows in the balance.
    fru->allocation = new char[1];
    vrksim::countOpen("bmc.fru");
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!record) return BMC_E_BAD_ARGUMENT;
    std::string key = std::to_string(record->index);
    vrksim::record("BMC_FRU_read", key);
    if (int rc = faultRc("bmc.BMC_FRU_read[" + key + "]")) return rc;
    const std::shared_ptr<const json> held = doc();
    const json& d = *held;
    if (!d.contains("fru") || !d["fru"].contains(key)) return BMC_E_BAD_ARGUMENT;
    const json& f = d["fru"][key];
    fru->spdKind = f.value("spdKind", 0u);
    std::vector<unsigned char> spd = hexOf(f, "spd");
    copyBytes(fru->spd, spd.data(), std::min<std::size_t>(spd.size(), sizeof fru->spd));
    fru->moduleSize = f.value("moduleSize", 0u);
    std::string product = f.value("productName", std::string());
    copyText(fru->productName, sizeof fru->productName, product);
    fru->productNameTypeLength = static_cast<uint8_t>(0xC0 | (std::min<std::size_t>(product.size(), 63)));
    return f.value("rc", 0);
}

void BMC_FRU_free(BMC_FRU* fru) {
    if (!fru || !fru->allocation) return;
    delete[] static_cast<char*>(fru->allocation);
    fru->allocation = nullptr;
    vrksim::countClose("bmc.fru");
}

int YB_CLI_Exec(BMC_handle* handle, YB_CLI_command* command, uint8_t* response, YB_CLI_output* out,
                YB_CLI_output* err) {
    if (!isOpen(handle)) return BMC_E_NOT_OPEN;
    if (!command || !response || !out || !err) return YB_CLI_E_NULL_BUFFER;
    std::string name(command->name, strnlen(command->name, sizeof command->name));
    std::string options(command->options, strnlen(command->options, sizeof command->options));
    vrksim::record("YB_CLI_Exec", name + "\n" + options + "\n" + std::to_string(out->capacity) + " " +
                                      std::to_string(err->capacity));
    if (!out->buffer || !err->buffer) return YB_CLI_E_NULL_BUFFER;
    json em = doc()->value("enclosureManager", json::object());
    uint8_t answer = static_cast<uint8_t>(em.value("response", 0));
    int rc = em.value("rc", 0);
    if (auto f = vrksim::checkFault("bmc.YB_CLI_Exec")) {
        rc = f->rc;
        if (f->data.is_object()) answer = static_cast<uint8_t>(f->data.value("response", 0));
    }
    if (rc != 0) return rc;
    auto fill = [](YB_CLI_output* o, const std::string& text) {
        if (o->capacity == 0) return;
        copyText(o->buffer, o->capacity, text);
    };
    fill(out, em.value("stdout", std::string()));
    fill(err, em.value("stderr", std::string()));
    *response = answer;
    return BMC_OK;
}

}  // extern "C"

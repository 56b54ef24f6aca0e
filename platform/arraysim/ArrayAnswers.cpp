#include "ArrayAnswers.h"

#include <algorithm>
#include <stdexcept>

#include "Hex.h"
#include "JsonValues.h"

namespace arraysim {
namespace {

const json kAbsent;  // null

const json& member(const json& object, const char* key) {
    if (!object.is_object()) return kAbsent;
    auto it = object.find(key);
    return it == object.end() ? kAbsent : *it;
}

bool flag(const json& object, const char* key, bool fallback = false) {
    const json& v = member(object, key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

std::string text(const json& object, const char* key, const std::string& fallback = "") {
    const json& v = member(object, key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

std::string padded(std::string s, std::size_t width) {
    s.resize(std::max(s.size(), width), ' ');
    return s.substr(0, width);
}

std::vector<int> numbers(const json& object, const char* key) {
    std::vector<int> out;
    const json& v = member(object, key);
    if (!v.is_array()) return out;
    for (const json& n : v)
        if (n.is_number_integer()) out.push_back(n.get<int>());
    return out;
}

// A drive bitmap of `bytes` bytes: drive n in bit (n mod 8) of byte (n div 8).
std::string bitmap(const std::vector<int>& drives, std::size_t bytes) {
    std::string b(bytes, '\0');
    for (int d : drives)
        if (d >= 0 && static_cast<std::size_t>(d) < bytes * 8)
            b[d / 8] = static_cast<char>(b[d / 8] | (1 << (d % 8)));
    return b;
}

std::string bytesOfHex(const std::string& hex) {
    auto bytes = vrksim::fromHex(hex);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string le16(std::uint64_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// A count or block number that the 32-bit field holds, or all ones with the
// value in the 64-bit form.
void wideable(FieldValues& v, std::uint64_t value, const char* narrow, const char* wide) {
    if (value >= 0xFFFFFFFFULL) {
        v[narrow] = 0xFFFFFFFFULL;
        v[wide] = value;
    } else {
        v[narrow] = value;
    }
}

// Present map, failure map, active path, port names and box numbers of up
// to eight redundant paths.
void paths(FieldValues& v, const json& owner) {
    const json& list = member(owner, "paths");
    if (!list.is_array()) return;
    std::uint64_t present = 0, failed = 0, active = 0;
    std::string ports(16, '\0'), boxes(8, '\0');
    for (std::size_t i = 0; i < list.size() && i < 8; ++i) {
        const json& p = list[i];
        present |= 1u << i;
        if (flag(p, "failed")) failed |= 1u << i;
        if (flag(p, "active")) active = i;
        const std::string port = text(p, "port");
        for (std::size_t k = 0; k < 2 && k < port.size(); ++k) ports[2 * i + k] = port[k];
        boxes[i] = static_cast<char>(number(p, "box"));
    }
    v["pathsPresent"] = present;
    v["pathsFailed"] = failed;
    v["activePath"] = active;
    v["pathPorts"] = FieldValue::of(ports);
    v["pathBoxes"] = FieldValue::of(boxes);
}

bool isMember(const json& controller, int drive, const char* list) {
    const json& lds = member(controller, "logicalDrives");
    if (!lds.is_array()) return false;
    for (const json& ld : lds) {
        auto d = numbers(ld, list);
        if (std::find(d.begin(), d.end(), drive) != d.end()) return true;
    }
    return false;
}

constexpr std::uint32_t kStatusLength = 1536;
constexpr std::uint32_t kExtendedStatusLength = 2816;
constexpr std::uint32_t kMirrorDataLength = 2572;

}  // namespace

std::uint64_t number(const json& object, const char* key, std::uint64_t fallback) {
    return vrksim::number(object, key, fallback);
}

FieldValues identifyControllerValues(const json& c) {
    FieldValues v;
    const json& features = member(c, "features");
    const std::size_t lds = member(c, "logicalDrives").size();
    if (lds >= 0xFF) {
        v["configuredLogicalDrives"] = 0xFFu;
        v["configuredLogicalDrivesWide"] = lds;
    } else {
        v["configuredLogicalDrives"] = lds;
    }
    v["firmware"] = FieldValue::of(text(c, "firmware"));
    v["boardId"] = number(c, "boardId");
    v["scsiBuses"] = number(c, "scsiBuses");
    std::vector<int> drives;
    const json& pds = member(c, "physicalDrives");
    if (pds.is_array())
        for (const json& d : pds) drives.push_back(static_cast<int>(number(d, "number")));
    const bool extended = flag(c, "extendedDriveBitmap") ||
                          std::any_of(drives.begin(), drives.end(), [](int d) { return d >= 128; });
    if (extended) {
        v["extendedDriveCount"] = 1024u;
        v["extendedDriveBitmapOffset"] = 384u;
        v["extendedDriveBitmap"] = FieldValue::of(bitmap(drives, 128));
    } else {
        v["driveBitmap"] = FieldValue::of(bitmap(drives, 16));
    }
    v["dualParityBits"] = number(features, "dualParityBits");
    v["eraseBits"] = flag(features, "eraseProgress") ? 0x02u : 0u;
    v["hotPlugBits"] = flag(features, "hotPlug", true) ? 0x03u : 0u;
    v["volumeTypeBits"] = flag(features, "volumeTypeOther") ? 0x80u : 0u;
    v["encryptionBits"] = flag(member(c, "encryption"), "supported") ? 0x01u : 0u;
    v["interfaceBits"] = flag(c, "sas") ? 0x20u : 0u;
    const json& enclosures = member(c, "enclosures");
    v["enclosureCount"] = enclosures.is_array() ? enclosures.size() : 0;
    v["featureFlags"] = (flag(features, "multipath") ? 1u << 17 : 0u) |
                        (flag(member(c, "hbaMode"), "supported") ? 1u << 25 : 0u) |
                        (flag(features, "capacitorBackup") ? 1u << 31 : 0u);
    const json& cache = member(c, "cache");
    v["capabilityFlags"] = (flag(features, "ssdWearGauge") ? 1u << 12 : 0u) |
                           (flag(features, "splitCache") ? 1u << 13 : 0u) |
                           (flag(features, "carrierAuthentication") ? 1u << 14 : 0u) |
                           (flag(features, "ssdFastPath") ? 1u << 17 : 0u) |
                           (flag(cache, "readAllocationError") ? 1u << 26 : 0u) |
                           (flag(cache, "moduleNotSupported") ? 1u << 27 : 0u) |
                           (flag(features, "rebuildPriorityScale") ? 1u << 29 : 0u);
    v["encryptionFlags"] = number(member(c, "encryption"), "flags");
    v["moreCapabilityFlags"] = flag(features, "sanitizeErase") ? 1u << 11 : 0u;
    return v;
}

FieldValues postedWriteStatusValues(const json& c) {
    FieldValues v;
    const json& cache = member(c, "cache");
    std::vector<int> disabled;
    const json& lds = member(c, "logicalDrives");
    if (lds.is_array())
        for (const json& ld : lds)
            if (!flag(ld, "cacheEnabled", true)) disabled.push_back(static_cast<int>(number(ld, "number")));
    std::uint64_t low = 0;
    bool wide = false;
    for (int ld : disabled) {
        if (ld < 32) low |= 1ULL << ld;
        wide = wide || ld >= 32;
    }
    v["cacheDisabledBitmap"] = low;
    if (wide || flag(cache, "extendedBitmap")) {
        v["extendedCacheBitmapOffset"] = 400u;
        v["extendedCacheBitmap"] = FieldValue::of(bitmap(disabled, 128));
    }
    v["splitReadSize"] = number(cache, "splitReadSize");
    v["splitWriteSize"] = number(cache, "splitWriteSize");
    v["noCacheModule"] = flag(cache, "present", true) ? 0u : 1u;
    const std::string status = text(cache, "status", "ok");
    std::uint64_t flags = number(cache, "stateFlags");
    if (status == "ok") flags |= 1u;
    if (status == "temporarilyDisabled") flags |= 2u;
    if (status == "permanentlyDisabled") flags |= 4u;
    if (flag(member(c, "features"), "capacitorBackup")) flags |= 1u << 16;
    v["statusFlags"] = flags;
    v["stateCode"] = number(cache, "stateCode");
    v["totalCacheMiB"] = number(cache, "totalMiB");
    v["cacheMiB"] = number(cache, "sizeMiB");
    const std::string battery = text(cache, "battery", "ok");
    const std::uint64_t count =
        battery == "absent" ? 0 : std::min<std::uint64_t>(number(cache, "batteries", 1), 15);
    const std::uint64_t all = (1ULL << count) - 1;
    v["batteryCount"] = count;
    v["batteriesCharged"] = battery == "ok" ? all : 0;
    v["batteriesFailed"] = battery == "failed" ? all : 0;
    v["parityReadErrors"] = number(cache, "parityReadErrors");
    v["parityWriteErrors"] = number(cache, "parityWriteErrors");
    v["boardPresent"] = flag(cache, "boardPresent", true) ? 1u : 0u;
    v["readPercent"] = number(cache, "readPercent");
    v["writePercent"] = number(cache, "writePercent");
    return v;
}

FieldValues subsystemInfoValues(const json& c) {
    FieldValues v;
    v["serialNumber"] = FieldValue::of(text(c, "serialNumber"));
    v["cacheSerialNumber"] = FieldValue::of(text(c, "cacheSerialNumber"));
    const json& ports = member(c, "ports");
    v["internalPorts"] = number(ports, "internal");
    v["externalPorts"] = number(ports, "external");
    const json& t = member(c, "temperatures");
    v["controllerTemperature"] = number(t, "controller");
    v["cacheModuleTemperature"] = number(t, "cacheModule");
    v["capacitorTemperature"] = number(t, "capacitor");
    return v;
}

FieldValues controllerParametersValues(const json& c) {
    FieldValues v;
    const json& p = member(c, "priorities");
    v["rebuildPriority"] = number(p, "rebuild");
    v["expandPriority"] = number(p, "expand");
    v["modeBits"] = flag(member(c, "hbaMode"), "enabled") ? 0x08u : 0u;
    return v;
}

FieldValues senseConfigurationValues(const json& ld) {
    FieldValues v;
    v["raidSubLevel"] = number(ld, "raidSubLevel");
    v["faultTolerance"] = number(ld, "raidCode");
    const json& counts = member(ld, "transformCounts");
    if (counts.is_array() && counts.size() == 2) {
        v["transformFirstCount"] = counts[0].get<std::uint64_t>();
        v["transformSecondCount"] = counts[1].get<std::uint64_t>();
    }
    v["fastPathBits"] = flag(ld, "fastPath") ? 0x08u : 0u;
    v["stripeBlocks"] = number(ld, "stripeBlocks", 512);
    wideable(v, number(ld, "firstBlock"), "firstBlock", "firstBlockWide");
    wideable(v, number(ld, "blocksPerDrive"), "blocksPerDrive", "blocksPerDriveWide");
    v["dataDrives"] = FieldValue::of(bitmap(numbers(ld, "dataDrives"), 16));
    v["spareDrives"] = FieldValue::of(bitmap(numbers(ld, "spareDrives"), 16));
    const std::string type = text(ld, "volumeType");
    v["volumeType"] = type == "cache" ? 1u : type == "data" ? 2u : 0u;
    v["cacheVolumeState"] = number(ld, "cacheState");
    v["relatedLun"] = number(ld, "relatedLun");
    return v;
}

FieldValues identifyLogicalDriveValues(const json& ld) {
    FieldValues v;
    v["blockSize"] = number(ld, "blockSize", 512);
    const std::uint64_t total = number(ld, "totalBlocks");
    if (total >= 0xFFFFFFFFULL) {
        v["totalBlocks"] = 0xFFFFFFFFULL;
        v["totalBlocksLow"] = total & 0xFFFFFFFFULL;
        v["totalBlocksHigh"] = total >> 32;
    } else {
        v["totalBlocks"] = total;
    }
    v["label"] = FieldValue::of(text(ld, "label"));
    v["uniqueId"] = FieldValue::of(bytesOfHex(text(ld, "uniqueId")));
    return v;
}

std::uint32_t logicalDriveStatusLength(const json& ld) {
    const std::uint64_t given = number(ld, "statusLength");
    if (given) return static_cast<std::uint32_t>(given);
    return flag(ld, "extendedStatus") ? kExtendedStatusLength : kStatusLength;
}

FieldValues logicalDriveStatusValues(const json& ld) {
    FieldValues v;
    v["statusCode"] = number(ld, "status");
    const json& rebuild = member(ld, "rebuild");
    const std::uint64_t left = rebuild.is_object() ? number(rebuild, "blocksLeft") : number(ld, "blocksLeft");
    if (left >= 0xFFFFFFFFULL) {
        v["blocksLeft"] = 0xFFFFFFFFULL;
        v["blocksLeftLow"] = left & 0xFFFFFFFFULL;
        v["blocksLeftHigh"] = left >> 32;
    } else {
        v["blocksLeft"] = left;
    }
    v["spareBits"] = flag(ld, "spareAvailable", !numbers(ld, "spareDrives").empty()) ? 0x20u : 0u;
    const bool extended = flag(ld, "extendedStatus");
    std::vector<int> active;
    std::string table(39, '\0'), wideTable(144, '\0');
    bool wideInUse = false;
    const json& spares = member(ld, "activeSpares");
    if (spares.is_array())
        for (const json& s : spares) {
            const int spare = static_cast<int>(number(s, "drive"));
            const char replaced = static_cast<char>(number(s, "replaces"));
            active.push_back(spare);
            if (spare >= 0 && spare < 39) table[spare] = replaced;
            if (spare >= 0 && spare < 144) wideTable[spare] = replaced;
            wideInUse = wideInUse || spare >= 39;
        }
    if (wideInUse) {
        v["extendedReplacementInUse"] = 1u;
        v["extendedReplacementTable"] = FieldValue::of(wideTable);
    } else {
        v["replacementTable"] = FieldValue::of(table);
    }
    v["eraseBits"] = number(ld, "erase") ? 0x80u : 0u;
    const std::vector<int> failed = numbers(ld, "failedDrives");
    v["failedDrives"] = FieldValue::of(bitmap(failed, 16));
    v["activeSpares"] = FieldValue::of(bitmap(active, 16));
    v["rebuildDrive"] = 0xFFu;
    v["rebuildDriveWide"] = 0xFFFFu;
    if (extended) {
        v["extendedDriveCount"] = 1024u;
        v["extendedFailedOffset"] = 1536u;
        v["extendedActiveSpareOffset"] = 1664u;
        v["extendedFailedDrives"] = FieldValue::of(bitmap(failed, 128));
        v["extendedActiveSpares"] = FieldValue::of(bitmap(active, 128));
        // Per-drive progress: 100 for every drive that is not being rebuilt.
        std::string progress(1024, static_cast<char>(100));
        if (rebuild.is_object()) {
            const std::uint64_t drive = number(rebuild, "drive");
            if (drive < 1024) progress[drive] = static_cast<char>(number(rebuild, "percent"));
            v["rebuildProgressOffset"] = 1792u;
            v["rebuildProgress"] = FieldValue::of(progress);
        }
    } else if (rebuild.is_object()) {
        const std::uint64_t drive = number(rebuild, "drive");
        if (drive < 0xFF)
            v["rebuildDrive"] = drive;
        else
            v["rebuildDriveWide"] = drive;
    }
    v["totalLength"] = logicalDriveStatusLength(ld);
    v["encryptionBits"] = flag(ld, "encrypted") ? 1u : 0u;
    return v;
}

FieldValues identifyPhysicalDeviceValues(const json& c, const json& d) {
    FieldValues v;
    const int drive = static_cast<int>(number(d, "number"));
    v["blockSize"] = number(d, "blockSize", 512);
    wideable(v, number(d, "totalBlocks"), "totalBlocks", "totalBlocksWide");
    v["reservedBlocks"] = number(d, "reservedBlocks");
    v["vendor"] = FieldValue::of(text(d, "vendor"));
    v["model"] = FieldValue::of(text(d, "model"));
    v["serialNumber"] = FieldValue::of(text(d, "serialNumber"));
    v["firmware"] = FieldValue::of(text(d, "firmware"));
    v["failureReason"] = number(d, "failureReason");
    v["stateBits"] = (flag(d, "inService", true) ? 0x01u : 0u) | (flag(d, "wide") ? 0x04u : 0u);
    v["configurationBits"] = (flag(d, "predictiveFailure") ? 0x07u : 0u) |
                             (isMember(c, drive, "dataDrives") ? 0x20u : 0u) |
                             (isMember(c, drive, "spareDrives") ? 0x40u : 0u);
    v["port"] = FieldValue::of(text(d, "port"));
    v["box"] = number(d, "box");
    v["bay"] = number(d, "bay");
    v["rotationalSpeed"] = number(d, "rpm");
    const std::string iface = text(d, "interface", "sas");
    v["interface"] = iface == "parallel" ? 0u : iface == "sata" ? 1u : 2u;
    v["enclosureIndex"] = number(d, "enclosureIndex");
    const json& erase = member(d, "erase");
    const json& ssd = member(d, "ssd");
    v["driveFlags"] = (erase.contains("status") ? 0x18u : 0u) | (ssd.is_object() ? 1u << 10 : 0u);
    v["linkRate"] = number(d, "linkRate");
    paths(v, d);
    v["powerOnHours"] = number(ssd, "powerOnHours");
    v["enduranceUsed"] = number(ssd, "endurance");
    const json& carrier = member(d, "carrier");
    v["authentication"] = flag(carrier, "authenticated") ? 0x80u : 0u;
    v["carrierAuthentication"] = number(carrier, "authentication");
    v["carrierApplicationFirmware"] = number(carrier, "applicationFirmware");
    v["carrierBootFirmware"] = number(carrier, "bootFirmware");
    v["eraseCapabilities"] = number(erase, "capabilities");
    v["encryptionFlags"] = flag(d, "encrypted") ? 0x02u : 0u;
    return v;
}

FieldValues statisticsValues(const json& d) {
    FieldValues v;
    const json& counters = member(d, "counters");
    const BufferLayout* layout = bufferLayout("statistics");
    for (const Field& f : layout->fields) v[f.name] = number(counters, f.name);
    return v;
}

FieldValues busParametersValues(const json& e) {
    FieldValues v;
    v["vendor"] = FieldValue::of(text(e, "vendor"));
    v["model"] = FieldValue::of(text(e, "model"));
    v["firmware"] = FieldValue::of(text(e, "firmware"));
    v["boxNumber"] = number(e, "boxNumber");
    const std::string fans = text(e, "fans", "ok"), power = text(e, "power", "redundant"),
                      temperature = text(e, "temperature", "ok");
    v["presenceBits"] = (fans != "absent" ? 0x01u : 0u) | (temperature != "absent" ? 0x02u : 0u) |
                        (power != "nonRedundant" ? 0x08u : 0u);
    v["failureBits"] = (fans == "failed" ? 0x01u : 0u) | (power == "degraded" ? 0x08u : 0u);
    v["fanBits"] = fans == "degraded" ? 0x01u : 0u;
    v["temperatureBits"] = temperature == "warning" ? 0x01u : temperature == "critical" ? 0x02u : 0u;
    v["port"] = FieldValue::of(text(e, "port"));
    v["bays"] = number(e, "bays");
    v["serialNumber"] = FieldValue::of(text(e, "serialNumber"));
    paths(v, e);
    return v;
}

FieldValues eraseProgressValues(const json& c) {
    FieldValues v;
    std::string drives(2048, '\0'), volumes(2048, '\0');
    const json& pds = member(c, "physicalDrives");
    if (pds.is_array())
        for (const json& d : pds) {
            const std::uint64_t n = number(d, "number");
            if (n < 1024) drives.replace(2 * n, 2, le16(number(member(d, "erase"), "status")));
        }
    const json& lds = member(c, "logicalDrives");
    if (lds.is_array())
        for (const json& ld : lds) {
            const std::uint64_t n = number(ld, "number");
            if (n < 1024) volumes.replace(2 * n, 2, le16(number(ld, "erase")));
        }
    v["driveTableOffset"] = 16u;
    v["volumeTableOffset"] = 2064u;
    v["driveTable"] = FieldValue::of(drives);
    v["volumeTable"] = FieldValue::of(volumes);
    return v;
}

std::uint32_t mirrorGroupsLength(const json& ld) {
    return static_cast<std::uint32_t>(
        std::max<std::uint64_t>(kMirrorDataLength, number(ld, "parityDataLength")));
}

FieldValues mirrorGroupsValues(const json& ld) {
    FieldValues v;
    // Entry i of the first section is drive i's group (drives 0-255); the
    // extended section holds entries 0-1023 at its offset + 2i.
    std::string first(512, '\0'), extended(2048, '\0');
    const json& groups = member(ld, "parityGroups");
    if (groups.is_object())
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            const std::uint64_t drive = std::stoull(it.key());
            const std::string entry = le16(it.value().get<std::uint64_t>());
            if (drive < 256) first.replace(2 * drive, 2, entry);
            if (drive < 1024) extended.replace(2 * drive, 2, entry);
        }
    v["entries"] = FieldValue::of(first);
    v["firstSectionLength"] = 512u;
    v["extendedOffset"] = 524u;
    v["extendedCount"] = 1024u;
    v["extendedEntries"] = FieldValue::of(extended);
    v["totalLength"] = mirrorGroupsLength(ld);
    return v;
}

FieldValues eventValues(const json& e) {
    FieldValues v;
    for (const char* key :
         {"class", "subclass", "detail", "logicalDrive", "previousState", "newState", "spareState"})
        v[key] = number(e, key);
    v["text"] = FieldValue::of(text(e, "text"));
    return v;
}

FieldValues controllerInquiryValues(const json& c) {
    FieldValues v;
    const json& inquiry = member(c, "inquiry");
    v["peripheral"] = number(inquiry, "deviceType", 0x0C);
    v["version"] = 5u;
    v["responseFormat"] = 2u;
    v["additionalLength"] = 59u;
    v["vendor"] = FieldValue::of(padded(text(inquiry, "vendor", "QZ"), 8));
    v["product"] = FieldValue::of(padded(text(inquiry, "product"), 16));
    v["revision"] = FieldValue::of(padded(text(c, "firmware"), 4));
    return v;
}

FieldValues volumeInquiryValues(const json& c) {
    FieldValues v = controllerInquiryValues(kAbsent);
    v["peripheral"] = 0u;
    v["product"] = FieldValue::of(padded("LOGICAL VOLUME", 16));
    v["revision"] = FieldValue::of(padded(text(c, "firmware"), 4));
    return v;
}

FieldValues deviceIdentificationValues(std::uint8_t peripheral, const std::string& uniqueIdHex) {
    FieldValues v;
    v["peripheral"] = peripheral;
    v["page"] = 0x83u;
    v["pageLength"] = 20u;
    v["codeSet"] = 1u;         // binary
    v["designatorType"] = 3u;  // NAA, associated with the addressed unit
    v["designatorLength"] = 16u;
    v["designator"] = FieldValue::of(bytesOfHex(uniqueIdHex));
    return v;
}

std::vector<std::uint8_t> answerBuffer(const json& controller, const std::string& command, int index,
                                       const FieldValues& values, std::size_t size) {
    const BufferLayout* layout = bufferLayout(command);
    if (!layout) throw std::logic_error("no buffer layout for " + command);
    std::vector<std::uint8_t> out = encodeBuffer(*layout, values, size);
    const json& overrides = member(controller, "overrides");
    if (!overrides.is_object() || overrides.empty()) return out;
    for (const std::string& key : {command, command + "[" + std::to_string(index) + "]"}) {
        const json& list = member(overrides, key.c_str());
        if (!list.is_array()) continue;
        for (const json& o : list) {
            const std::uint64_t at = number(o, "offset");
            const std::string bytes = bytesOfHex(text(o, "hex"));
            for (std::size_t i = 0; i < bytes.size() && at + i < out.size(); ++i)
                out[at + i] = static_cast<std::uint8_t>(bytes[i]);
        }
    }
    return out;
}

}  // namespace arraysim

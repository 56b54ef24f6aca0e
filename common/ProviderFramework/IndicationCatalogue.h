// The literal records of the event catalogue, held as constant tables: one
// table per indication class, grouped by domain in the
// IndicationCatalogue*.cpp files.  IndicationDB builds its records from them.
//
// A record that both record sets hold with every field equal is listed once
// and marked for both sets; a record that differs between the sets is listed
// once per set.  Each class gives the build order of each set that names it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VRK {
namespace IndicationCatalogue {

// Which record sets hold an entry.
enum Sets : unsigned {
    StandardSet = 1,  // every host whose machine name is not "ia64"
    ObrientSet = 2,   // hosts whose machine name is "ia64"
    BothSets = StandardSet | ObrientSet,
};

// One literal record.  The class name is not stored: a record takes the name
// of the class its catalogue was made for.  The two extra texts are empty in
// every record.
struct Entry {
    int32_t eventId;
    const char* eventIdText;
    unsigned sets;
    int32_t perceivedSeverity;
    uint32_t eventCategory;
    uint32_t eventSubCategory;
    uint16_t alertType;
    uint16_t probableCause;
    const char* providerName;
    const char* summaryText;
    const char* descriptionText;
    const char* probableCauseDescription;
    const char* recommendedActions;
    const char* otherEventCategory;
};

// The event ids of one set, in build order.
struct Order {
    const int32_t* eventIds = nullptr;
    std::size_t count = 0;
};

struct ClassTable {
    const char* className;
    const Entry* entries;
    std::size_t entryCount;
    Order standard;
    Order obrient;

    const Order& order(Sets set) const { return set == ObrientSet ? obrient : standard; }
    // The entry that `set` builds for `eventId`, or null.
    constexpr const Entry* find(int32_t eventId, Sets set) const {
        for (std::size_t i = 0; i < entryCount; ++i) {
            if (entries[i].eventId == eventId && (entries[i].sets & set) != 0) return &entries[i];
        }
        return nullptr;
    }
};

template <std::size_t N>
constexpr Order order(const int32_t (&ids)[N]) {
    return Order{ids, N};
}

template <std::size_t N>
constexpr ClassTable classTable(const char* name, const Entry (&entries)[N], Order standard, Order obrient) {
    return ClassTable{name, entries, N, standard, obrient};
}

// True when every event id of the set's build order has exactly one entry of
// that set, and no entry of that set is left out; the domain files check
// their tables with it at compile time.
constexpr bool complete(const ClassTable& table, Sets set) {
    const Order o = set == ObrientSet ? table.obrient : table.standard;
    std::size_t inSet = 0;
    for (std::size_t i = 0; i < table.entryCount; ++i) {
        if ((table.entries[i].sets & set) != 0) ++inSet;
    }
    if (inSet != o.count) return false;
    for (std::size_t k = 0; k < o.count; ++k) {
        std::size_t matches = 0;
        for (std::size_t i = 0; i < table.entryCount; ++i) {
            if (table.entries[i].eventId == o.eventIds[k] && (table.entries[i].sets & set) != 0) ++matches;
        }
        if (matches != 1) return false;
    }
    return true;
}

constexpr bool complete(const ClassTable& table) {
    return complete(table, StandardSet) && complete(table, ObrientSet);
}

// The classes a record set names, in the order the catalogue compares them.
struct SetClasses {
    const ClassTable* const* classes;
    std::size_t count;
};
SetClasses classesOf(Sets set);

// Fan, power-supply and base-server events.
extern const ClassTable fanIndication;
extern const ClassTable powerSupplyIndication;
extern const ClassTable baseServerIndication;
// Processor, memory, sensor, management-processor, installer and log events.
extern const ClassTable cpuIndication;
extern const ClassTable memoryIndication;
extern const ClassTable sensorIndication;
extern const ClassTable configRecordLogIndication;
extern const ClassTable mcaRecordLogIndication;
extern const ClassTable selRecordLogIndication;
extern const ClassTable mpIndication;
extern const ClassTable wzInstallerIndication;
// Array-controller, controller-status and logical-volume events.
extern const ClassTable kelvoArrayIndication;
extern const ClassTable kelvoArrayCntlrIndication;
extern const ClassTable kelvoArrayStorageVolumeIndication;
// Physical-drive and storage-enclosure events.
extern const ClassTable kelvoArrayDiskDriveIndication;
extern const ClassTable kelvoArrayStorageEnclosureIndication;
extern const ClassTable kelvoArrayStorageEnclosureTempIndication;
// Ethernet events.
extern const ClassTable ethernetIndication;
// Fibre Channel and SAS HBA events.
extern const ClassTable fcHbaFcPortIndication;
extern const ClassTable sasIndication;

}  // namespace IndicationCatalogue
}  // namespace VRK

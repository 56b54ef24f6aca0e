// The values of the SNMP trap an indication sender sends with an event.
// Every value goes out three times: as a property of the indication (an
// integer as sint32, a text as string), as a variable binding handed to the
// management processor, and as an entry of the indication's
// "IndicationOIDs" (by default the dotted text of the binding's OID).  A
// sender adds each value once, in the order the management processor
// receives the bindings, and the entries take their places in that order:
// nothing is numbered by hand, so the three forms cannot drift apart.
//
//   TrapValues trap;
//   if (number != 0) {
//       trap = TrapValues::standard(number, flags, VRKUtil::getHostName());
//       trap.integer("tvxHeFltTolFanIndex", fanOid(2, index), index);
//   }
//   trap.addTo(instance, 5);  // "IndicationOIDs" of 5 entries
//   if (!trap.empty()) passTrapToManagementProcessor(logger, number, trap.bindings(logger));
//
// Bindings follow VarbindFill.h (texts cut to 47 characters, OIDs to 24
// sub-identifiers).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiInstance.h"
#include "Logger.h"
#include "MPTypes.h"

namespace VRK {

// "1.3.6.1.4.1.32473.0.6039": the sub-identifiers in decimal, joined by ".".
std::string dottedOid(const std::vector<uint32_t>& oid);

// A trap value's "IndicationOIDs" entry (TrapValues::Entry).
class TrapOidEntry {
public:
    // The binding's dotted OID, in turn.
    TrapOidEntry() = default;
    // An empty text, in turn (the trap flags and the host name).
    static TrapOidEntry empty();
    // The binding's dotted OID followed by `suffix`, in turn: a value bound
    // under its table column alone whose entry names the row.
    static TrapOidEntry suffixed(std::string suffix);
    // No entry: later values' entries move up.
    static TrapOidEntry none();
    // The binding's dotted OID after the entries of every value added
    // without this (an entry that stands elsewhere than its binding).
    static TrapOidEntry last();

private:
    enum class Kind { Oid, Empty, None };
    Kind _kind = Kind::Oid;
    std::string _suffix;
    bool _last = false;
    friend class TrapValues;
};

class TrapValues {
public:
    using Entry = TrapOidEntry;

    // No values: an event without a trap.
    TrapValues() = default;
    // The three values every trap of the suite starts with, in this order:
    // addTrapId, addTrapFlags, addHostName.
    static TrapValues standard(unsigned int trapNumber, int flags, const std::string& hostName);

    // "TrapID": the trap number under the enterprise OID, 0, the number;
    // its entry is that OID.
    void addTrapId(unsigned int trapNumber);
    // "tvxHoTrapFlags": the flags under the enterprise OID, 11.2.11.1;
    // an empty entry.
    void addTrapFlags(int flags);
    // "sysName": the host name under MIB-II sysName (1.3.6.1.2.1.1.5,
    // without an instance sub-identifier); an empty entry.
    void addHostName(const std::string& hostName);

    // An INTEGER binding of 4 value bytes.
    void integer(const std::string& property, const std::vector<uint32_t>& oid, int32_t value,
                 const Entry& entry = Entry());
    // An INTEGER binding of 2 value bytes (a 16-bit MIB value).
    void integer16(const std::string& property, const std::vector<uint32_t>& oid, uint16_t value,
                   const Entry& entry = Entry());
    // An OCTET STRING binding.
    void text(const std::string& property, const std::vector<uint32_t>& oid, const std::string& value,
              const Entry& entry = Entry());
    // `more`'s values after these.
    void append(const TrapValues& more);

    bool empty() const { return _values.empty(); }

    // The bindings, in the order the values were added.
    std::vector<varbind> bindings(const Logger& logger) const;
    // Adds every value's property, then "IndicationOIDs", a string array of
    // `count` entries: the values' entries, the other entries `rest`.  With
    // no values (no trap) the array holds "-1" in entry 0 and leaves the
    // others without a value.  The values' entries must fit in `count`: a
    // debug build asserts it, a release build writes the first `count`.
    void addTo(CmpiCpp::CmpiInstance& instance, unsigned int count, const std::string& rest = "-1") const;

private:
    enum class Form { Integer, Integer16, Text };
    struct Value {
        std::string property;
        std::vector<uint32_t> oid;
        Form form;
        int32_t number;
        std::string text;
        Entry entry;
    };
    std::vector<Value> _values;
};

}  // namespace VRK

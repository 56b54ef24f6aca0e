/*
 * Collects a trap's values in one ordered list and derives the indication's properties, its OID
 * entries and the variable bindings from it. The add methods append one record each, holding
 * property, OID, form, value and entry rule. bindings and addTo only read that list, so they can
 * be called in either order once every value is in. The entry rule affects IndicationOIDs alone,
 * never the bindings.
 */
#include "TrapValues.h"

#include <cassert>

#include "EnterpriseOid.h"
#include "LocalPath.h"
#include "VarbindFill.h"

namespace VRK {

std::string dottedOid(const std::vector<uint32_t>& oid) {
    std::string text;
    // The separator goes before every number but the first: {1, 3, 6} gives "1.3.6", and an empty
    // OID gives an empty text.
    for (std::size_t i = 0; i < oid.size(); ++i) text += (i ? "." : "") + std::to_string(oid[i]);
    return text;
}

TrapOidEntry TrapOidEntry::empty() {
    TrapOidEntry e;
    e._kind = Kind::Empty;
    return e;
}

TrapOidEntry TrapOidEntry::suffixed(std::string suffix) {
    TrapOidEntry e;
    e._suffix = std::move(suffix);
    return e;
}

TrapOidEntry TrapOidEntry::none() {
    TrapOidEntry e;
    e._kind = Kind::None;
    return e;
}

TrapOidEntry TrapOidEntry::last() {
    TrapOidEntry e;
    e._last = true;
    return e;
}

TrapValues TrapValues::standard(unsigned int trapNumber, int flags, const std::string& hostName) {
    TrapValues values;
    values.addTrapId(trapNumber);
    values.addTrapFlags(flags);
    values.addHostName(hostName);
    return values;
}

void TrapValues::addTrapId(unsigned int trapNumber) {
    // Trap 7 gets an OID ending in ".0.7" and the value 7.
    integer("TrapID", enterpriseOid({0, trapNumber}), static_cast<int32_t>(trapNumber));
}

void TrapValues::addTrapFlags(int flags) {
    integer("tvxHoTrapFlags", enterpriseOid({11, 2, 11, 1}), flags, Entry::empty());
}

void TrapValues::addHostName(const std::string& hostName) {
    text("sysName", SysNameOid, hostName, Entry::empty());
}

void TrapValues::integer(const std::string& property, const std::vector<uint32_t>& oid, int32_t value,
                         const Entry& entry) {
    _values.push_back({property, oid, Form::Integer, value, std::string(), entry});
}

void TrapValues::integer16(const std::string& property, const std::vector<uint32_t>& oid, uint16_t value,
                           const Entry& entry) {
    _values.push_back({property, oid, Form::Integer16, value, std::string(), entry});
}

void TrapValues::text(const std::string& property, const std::vector<uint32_t>& oid, const std::string& value,
                      const Entry& entry) {
    _values.push_back({property, oid, Form::Text, 0, value, entry});
}

void TrapValues::append(const TrapValues& more) {
    _values.insert(_values.end(), more._values.begin(), more._values.end());
}

std::vector<varbind> TrapValues::bindings(const Logger& logger) const {
    // Sized up front so that binding i is filled from value i.
    std::vector<varbind> list(_values.size());
    for (std::size_t i = 0; i < _values.size(); ++i) {
        const Value& v = _values[i];
        switch (v.form) {
            case Form::Integer:
                setVarbindInteger(list[i], v.oid, v.number);
                break;
            case Form::Integer16:
                // The number came in as uint16_t and was widened, so the cast back loses nothing:
                // 40000 stays 40000.
                setVarbindInteger16(list[i], v.oid, static_cast<uint16_t>(v.number));
                break;
            case Form::Text:
                setVarbindOctetString(list[i], v.oid, v.text, logger);
                break;
        }
    }
    return list;
}

void TrapValues::addTo(CmpiCpp::CmpiInstance& instance, unsigned int count, const std::string& rest) const {
    CmpiCpp::CmpiArray oids = CmpiCpp::makeCmpiArray(localBroker(), count, CMPI_string);
    if (_values.empty()) {
        // An array of no elements has no entry 0 to set.
        if (count > 0) oids.setElementAt(0, "-1");
        instance.addProperty("IndicationOIDs", oids);
        return;
    }
    std::vector<std::string> entries, lastEntries;
    for (const Value& v : _values) {
        if (v.form == Form::Text)
            instance.addProperty(v.property, v.text);
        else
            instance.addProperty(v.property, static_cast<int>(v.number));
        const Entry& e = v.entry;
        // Skipped only after the property was added, so such a value still has its property and
        // its binding.
        if (e._kind == TrapOidEntry::Kind::None) continue;
        std::string text =
            e._kind == TrapOidEntry::Kind::Empty ? std::string() : dottedOid(v.oid) + e._suffix;
        (e._last ? lastEntries : entries).push_back(std::move(text));
    }
    // Values A, B, C with B marked last give the entries A, C, B, while the bindings keep A, B, C.
    entries.insert(entries.end(), lastEntries.begin(), lastEntries.end());
    // Each sender sizes its array for its largest trap: one that does not is
    // a fault of the sender's table, which a release build cuts short.
    assert(entries.size() <= count && "the trap's IndicationOIDs entries fit the sender's array");
    // Runs over count, not over the entries, so it never writes past the array. With count 5 and 3
    // entries, elements 3 and 4 get rest.
    for (unsigned int i = 0; i < count; ++i) oids.setElementAt(i, i < entries.size() ? entries[i] : rest);
    instance.addProperty("IndicationOIDs", oids);
}

}  // namespace VRK

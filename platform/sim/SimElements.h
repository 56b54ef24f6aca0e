// Reading one element of a list in a simulated interface's document, the
// way the data-library stand-ins answer their getters: every call reads the
// current document, so an object that names its element only follows the
// server's live state.
//
// A getter of element n of list L in interface I:
// - is recorded as "I.<getter>" with the key;
// - fails when a fault is set on "I.<getter>[<key>]" or "I.<getter>"; a
//   fault with `data` also writes that value into the out-parameter (what a
//   failing library may leave there), one without leaves it as it was;
// - else reads the element's member; a member that is absent, null or of
//   another type is a getter that fails and leaves the out-parameter.
// Floating-point members also read the texts "nan", "inf" and "-inf".
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "SimState.h"

namespace vrksim {

// Member `field` of the element at `position` (counted from 0) of the array
// `list` of interface `iface`; none when any of them is missing or null.
std::optional<json> elementField(const std::string& iface, const std::string& list, std::size_t position,
                                 const std::string& field);
// The number of elements of that array (0 without it).
std::size_t listSize(const std::string& iface, const std::string& list);
// The fault on "iface.getter[key]", else on "iface.getter".
std::optional<Fault> getterFault(const std::string& iface, const std::string& getter, const std::string& key);

// A JSON value as T; false when it is not one.
template <class T>
bool valueAs(const json& value, T& out) {
    try {
        out = value.get<T>();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

inline bool valueAs(const json& value, float& out) {
    if (value.is_number()) {
        out = value.get<float>();
        return true;
    }
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    if (text == "nan")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "inf")
        out = std::numeric_limits<float>::infinity();
    else if (text == "-inf")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

// One getter, as described at the top; 0 when `out` was filled from the
// document, the fault's code (1 when it gives none) or 1 otherwise.
template <class T>
int readElement(const std::string& iface, const std::string& list, std::size_t position,
                const std::string& getter, const std::string& key, const std::string& field, T& out) {
    record(iface + "." + getter, key);
    if (std::optional<Fault> fault = getterFault(iface, getter, key)) {
        if (!fault->data.is_null()) {
            T value = out;
            if (valueAs(fault->data, value)) out = value;
        }
        return fault->rc != 0 ? fault->rc : 1;
    }
    std::optional<json> value = elementField(iface, list, position, field);
    if (!value) return 1;
    T read = out;
    if (!valueAs(*value, read)) return 1;
    out = read;
    return 0;
}

// The same for an enumeration, read as its number.
template <class Enum>
int readElementEnum(const std::string& iface, const std::string& list, std::size_t position,
                    const std::string& getter, const std::string& key, const std::string& field, Enum& out) {
    int value = static_cast<int>(out);
    const int rc = readElement(iface, list, position, getter, key, field, value);
    out = static_cast<Enum>(value);
    return rc;
}

// The walk over one list of a document: its length is taken when the
// cursor is made.  first() and next() give the position of the element
// (from 0) and return 0, or 2 past the end; a fault on
// "iface.list.getFirstData" / "iface.list.getNextData" fails the step with
// its code (1 when it gives none).  Steps are recorded under those names.
class ListCursor {
public:
    ListCursor(const std::string& iface, const std::string& list)
        : _iface(iface), _list(list), _count(listSize(iface, list)) {}

    int first(int& position) {
        _next = 0;
        return step("getFirstData", position);
    }
    int next(int& position) { return step("getNextData", position); }

private:
    int step(const char* call, int& position) {
        const std::string point = _iface + "." + _list + "." + call;
        record(point, "");
        if (std::optional<Fault> fault = checkFault(point)) return fault->rc != 0 ? fault->rc : 1;
        if (_next >= _count) return 2;
        position = static_cast<int>(_next++);
        return 0;
    }

    std::string _iface;
    std::string _list;
    std::size_t _count;
    std::size_t _next = 0;
};

}  // namespace vrksim

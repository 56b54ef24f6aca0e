/*
 * Looks up list elements and faults for the getter templates. Both list lookups fetch the
 * interface's document anew on every call and treat a missing or non-array list as empty.
 */
#include "SimElements.h"

#include <memory>

namespace vrksim {

namespace {
const json* arrayOf(const json& doc, const std::string& list) {
    auto it = doc.find(list);
    return it != doc.end() && it->is_array() ? &*it : nullptr;
}
}  // namespace

std::optional<json> elementField(const std::string& iface, const std::string& list, std::size_t position,
                                 const std::string& field) {
    // Holding this pointer keeps the document alive while `array` and `element` point into it; the
    // member is returned as a copy, so it outlives both.
    const std::shared_ptr<const json> doc = view(iface);
    const json* array = arrayOf(*doc, list);
    if (array == nullptr || position >= array->size()) return std::nullopt;
    const json& element = (*array)[position];
    if (!element.is_object()) return std::nullopt;
    auto value = element.find(field);
    if (value == element.end() || value->is_null()) return std::nullopt;
    return *value;
}

std::size_t listSize(const std::string& iface, const std::string& list) {
    const std::shared_ptr<const json> doc = view(iface);
    const json* array = arrayOf(*doc, list);
    return array ? array->size() : 0;
}

std::optional<Fault> getterFault(const std::string& iface, const std::string& getter,
                                 const std::string& key) {
    // A fault on one key wins over one on the whole getter: for key "2", "I.get[2]" is asked
    // before "I.get".
    std::optional<Fault> fault = checkFault(iface + "." + getter + "[" + key + "]");
    if (!fault) fault = checkFault(iface + "." + getter);
    return fault;
}

}  // namespace vrksim

// The nullable field of the memory data objects: a value and whether it was
// ever set.  Getters of the objects return 1 for an unset field (leaving
// the caller's variable as it was) and 0 with the value for a set one.
#pragma once

#include <vector>

template <class T>
class Property {
public:
    Property() = default;
    bool isNull() const { return _null; }
    // The value; meaningless while isNull() (callers test first).
    T getValue() const { return _value; }
    void setValue(const T& value) {
        _value = value;
        _null = false;
    }

private:
    bool _null = true;
    T _value{};
};

namespace memmra {

// The getter convention: 1 unset, else 0 with the value.
template <class T>
int get(const Property<T>& p, T& out) {
    if (p.isNull()) return 1;
    out = p.getValue();
    return 0;
}

// The same for a list field: 1 when empty, else 0 with the whole list.
template <class T>
int get(const std::vector<T>& v, std::vector<T>& out) {
    if (v.empty()) return 1;
    out = v;
    return 0;
}

// Assignment that keeps the target where the source is unset.
template <class T>
void merge(Property<T>& target, const Property<T>& source) {
    if (!source.isNull()) target.setValue(source.getValue());
}

}  // namespace memmra

// A walk of a collection's instances of one class, in list order, visible
// or not:
//
//   for (VRK_FanCollection* c : instancesOf<VRK_FanCollection>(_collection))
//       VRKUtil::postStatus(_logger, ctx, c->getInstance());
//
// An instance is of class T when it converts to a T* (dynamic_cast), so a
// base class walks every instance derived from it, and
// instancesOf<CmpiManagedInstance> walks them all.
//
// The walk goes by index on size() and getManagedInstance(index), which take
// no lock: while it runs no other thread may change the list (hold the
// provider's mutex around the walk and around every list change, or walk a
// list that does not change after the provider is made).  The walk's own code
// may change the list, as the index rule allows: the size and the instance at
// the index are read afresh at every step, so an instance appended during
// the walk (createInstance) is visited in its turn, and one removed after the
// current one is not visited.  Removing the current instance or an earlier
// one moves the later ones down, and the walk would miss one: note those and
// remove them after the walk.
#pragma once

#include <cstddef>
#include <iterator>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"

namespace VRK {

template <class T>
class InstancesOf {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;

        T* operator*() const { return _current; }
        iterator& operator++() {
            ++_index;
            _settle();
            return *this;
        }
        // Iterators compare as the end when they stand on no instance.
        bool operator==(const iterator& other) const { return _current == other._current; }
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        friend class InstancesOf;
        iterator() = default;
        iterator(const CmpiManagedInstanceCollection* collection) : _collection(collection) { _settle(); }
        // The first instance of class T from the index on, or none.
        void _settle() {
            _current = nullptr;
            for (; _index < _collection->size(); ++_index)
                if ((_current = dynamic_cast<T*>(_collection->getManagedInstance(_index)))) return;
        }

        const CmpiManagedInstanceCollection* _collection = nullptr;
        unsigned int _index = 0;
        T* _current = nullptr;
    };

    explicit InstancesOf(const CmpiManagedInstanceCollection& collection) : _collection(&collection) {}
    iterator begin() const { return iterator(_collection); }
    iterator end() const { return iterator(); }

private:
    const CmpiManagedInstanceCollection* _collection;
};

template <class T>
InstancesOf<T> instancesOf(const CmpiManagedInstanceCollection& collection) {
    return InstancesOf<T>(collection);
}

}  // namespace VRK

// The installer's doubly linked list: circular through a sentinel node that
// is made on first use, so a list that is never used takes no heap memory.
// Elements must be default-constructible (the sentinel holds one that is
// never visible).
#pragma once

#include <cstdint>

namespace Common {

// The sentinel closes the ring, so inserting and erasing need no special case for either end.
// Calls that only look, such as empty() and size(), also go through sentinel() and create it,
// which is why it is mutable.
template <typename T>
class List {
    struct Node {
        Node* next = nullptr;
        Node* prev = nullptr;
        T value{};
    };

public:
    class iterator {
    public:
        iterator() = default;
        T& operator*() const { return _node->value; }
        T* operator->() const { return &_node->value; }
        iterator& operator++() {
            _node = _node->next;
            return *this;
        }
        // Stepping back from end() gives the last element, which is how the buffer writer finds
        // its current chunk.
        iterator& operator--() {
            _node = _node->prev;
            return *this;
        }
        bool operator==(const iterator& other) const { return _node == other._node; }
        bool operator!=(const iterator& other) const { return _node != other._node; }

    private:
        friend class List;
        explicit iterator(Node* node) : _node(node) {}
        Node* _node = nullptr;
    };

    List() = default;
    // Copies element by element; for a list of pointers only the pointers are copied, not what
    // they point to.
    List(const List& other) {
        for (iterator i = other.begin(); i != other.end(); ++i) push_back(*i);
    }
    List& operator=(const List& other) {
        // Without this check, self-assignment would clear the elements before copying them.
        if (this != &other) {
            clear();
            for (iterator i = other.begin(); i != other.end(); ++i) push_back(*i);
        }
        return *this;
    }
    ~List() {
        clear();
        delete _sentinel;
    }

    iterator begin() const { return iterator(sentinel()->next); }
    iterator end() const { return iterator(sentinel()); }

    // Links the new node in front of `position`, so end() appends. The old neighbour is reached
    // through after->prev, which therefore changes last.
    iterator insert(iterator position, const T& value) {
        sentinel();
        Node* node = new Node;
        node->value = value;
        Node* after = position._node;
        node->next = after;
        node->prev = after->prev;
        after->prev->next = node;
        after->prev = node;
        return iterator(node);
    }
    void push_back(const T& value) { insert(end(), value); }

    // Returns the element after the erased one, or end(). Iterators to other elements stay valid;
    // `position` must not be end(), as that is the sentinel.
    iterator erase(iterator position) {
        Node* node = position._node;
        Node* next = node->next;
        node->prev->next = next;
        next->prev = node->prev;
        delete node;
        return iterator(next);
    }
    // Both pops need a non-empty list.
    void pop_front() { erase(begin()); }
    void pop_back() { erase(iterator(sentinel()->prev)); }

    // Walks the whole list on each call.
    std::uint32_t size() const {
        std::uint32_t n = 0;
        for (iterator i = begin(); i != end(); ++i) ++n;
        return n;
    }
    bool empty() const { return begin() == end(); }

    void clear() {
        Node* s = sentinel();
        for (Node* node = s->next; node != s;) {
            Node* next = node->next;
            delete node;
            node = next;
        }
        // The sentinel stays, linked to itself again, so the list can be reused at once.
        s->next = s->prev = s;
    }

private:
    Node* sentinel() const {
        if (!_haveSentinel) {
            _sentinel = new Node;
            _sentinel->next = _sentinel->prev = _sentinel;
            _haveSentinel = true;
        }
        return _sentinel;
    }

    mutable Node* _sentinel = nullptr;
    mutable bool _haveSentinel = false;
};

}  // namespace Common

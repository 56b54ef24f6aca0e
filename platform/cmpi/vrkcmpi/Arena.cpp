#include "Objects.h"

namespace VRK {
namespace cmpi {

namespace {

// The default TLS model, so the library also works opened with dlopen
// after the program started (the initial-exec model would need static TLS
// space the loader may no longer have); TLS descriptors make it as cheap
// (platform/cmpi/CMakeLists.txt).
thread_local Arena* tCurrent = nullptr;
thread_local long tLive = 0;

}  // namespace

void detail::countObject(int delta) { tLive += delta; }
long liveObjects() { return tLive; }

Arena::Node::Node(bool counted) : counted(counted) {
    if (counted) ++tLive;
}

Arena::Node::~Node() {
    untrack();
    if (counted) --tLive;
}

void Arena::Node::track() { trackIn(tCurrent); }

void Arena::Node::trackIn(Arena* a) {
    if (!a || arena) return;
    arena = a;
    prev = nullptr;
    next = a->_head;
    if (next) next->prev = this;
    a->_head = this;
    ++a->_count;
}

void Arena::Node::untrack() {
    if (!arena) return;
    if (prev)
        prev->next = next;
    else
        arena->_head = next;
    if (next) next->prev = prev;
    --arena->_count;
    arena = nullptr;
    prev = next = nullptr;
}

Arena::Arena() : _head(nullptr), _count(0) {}
Arena::~Arena() { clear(); }

std::size_t Arena::size() const { return _count; }

void Arena::clear() {
    while (_head) delete _head;  // the destructor unlinks it
}

ArenaScope::ArenaScope(Arena& arena) : _previous(tCurrent) { tCurrent = &arena; }
ArenaScope::~ArenaScope() { tCurrent = _previous; }

Arena* currentArena() { return tCurrent; }

}  // namespace cmpi
}  // namespace VRK

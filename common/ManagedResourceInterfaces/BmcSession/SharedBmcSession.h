// A BMC handle shared by the users of one library and counted by reference:
// opened by the first acquire, closed when the last reference is released.
// Not locked itself: each library guards its session with its own mutex
// (the event-filter handle's, the physical-location helper's, the
// computer-system session's) and holds it while it uses the handle.
#pragma once

#include "vorbmc.h"

namespace VRK {

class SharedBmcSession {
public:
    // `client` is passed as BMC_open's third argument.
    explicit SharedBmcSession(int client) : _client(client) {}
    ~SharedBmcSession();
    SharedBmcSession(const SharedBmcSession&) = delete;
    SharedBmcSession& operator=(const SharedBmcSession&) = delete;

    // Takes one reference, opening the handle on the first.  0, or the
    // BMC_open error (no reference is then taken).
    int acquire();
    // Drops one reference and closes at zero; a count at 0 is left alone.
    void release();

    bool isOpen() const { return _references > 0; }
    int references() const { return _references; }
    // The open handle; valid while a reference is held.
    BMC_handle* handle() { return &_handle; }

private:
    int _client;
    int _references = 0;
    BMC_handle _handle{};
};

// Holds one reference for a scope (the caller holds the library's mutex).
class BmcSessionLease {
public:
    explicit BmcSessionLease(SharedBmcSession& session) : _session(session), _rc(session.acquire()) {}
    ~BmcSessionLease() {
        if (_rc == 0) _session.release();
    }
    BmcSessionLease(const BmcSessionLease&) = delete;
    BmcSessionLease& operator=(const BmcSessionLease&) = delete;

    // 0 when the handle is open, else the BMC_open error.
    int result() const { return _rc; }
    BMC_handle* handle() { return _session.handle(); }

private:
    SharedBmcSession& _session;
    int _rc;
};

}  // namespace VRK

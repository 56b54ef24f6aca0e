// Test seams of the event broker: its waits in milliseconds, and the accept
// call (so a test can make one fail).  The production values are the
// ones the broker starts with.
#pragma once

#include <sys/socket.h>

namespace kelvoarray {
namespace brokerseams {

// The loop's longest wait (30000 ms).
void setPollPeriodMilliseconds(int ms);
// The pause after finding the listening socket gone (60000 ms).
void setBadDescriptorPauseMilliseconds(int ms);
// How long a client may leave a request half sent or its events unread
// (30000 ms, one poll period: the reader may be busy refreshing its
// controllers, and a dropped reader refreshes nothing more).
void setClientTimeoutMilliseconds(int ms);
// The events a client may have queued; later ones are dropped (1024).
void setClientQueueLimit(int events);

// The pause before the next attempt to listen on the socket name when it
// is held or cannot be bound (1000 ms), doubled after each attempt up to
// `longest` (60000 ms).
void setSocketRetryMilliseconds(int first, int longest);
// How long a probe of the socket name tries a listener whose backlog is
// full before it counts as accepting nothing (1000 ms).
void setConnectPatienceMilliseconds(int ms);

using AcceptFunction = int (*)(int socket, sockaddr* address, socklen_t* length, int flags);
// null restores accept4(2).
void setAccept(AcceptFunction accept);

}  // namespace brokerseams
}  // namespace kelvoarray

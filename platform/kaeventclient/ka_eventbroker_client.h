/* The array-controller event-broker client library
 * (libkelvoarray_eventbroker_client): our stand-in for the outside library
 * through which the event monitor reads the broker's events.  It speaks the
 * broker's socket protocol on "/tmp/ka_event_broker" (through the path
 * mapping) and connects only to a broker of its own user.
 *
 * An event record holds the broker's 1032-byte controller record, the data
 * size, and the controller's event buffer 1036 bytes from its start; the
 * path and any text in the data end within their fields.  Every call is
 * thread-safe; disconnect() returns a reader blocked in get_event() on
 * another thread.
 */
#ifndef KA_EVENTBROKER_CLIENT_H
#define KA_EVENTBROKER_CLIENT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KA_EVENTBROKER_DATA_MAX 512

typedef struct ka_eventbroker_event {
    unsigned char lun[8];
    char device_path[1024];
    uint32_t data_size; /* host order, at most KA_EVENTBROKER_DATA_MAX */
    unsigned char data[KA_EVENTBROKER_DATA_MAX];
    unsigned char terminator; /* always 0 */
    int kind;                 /* 0 an event, 1 the end of a batch, 2 the time-out marker */
} ka_eventbroker_event_t;

/* A connection to the broker, or a negative number when none can be made
 * (no broker, a broker of another user, a wrong version message, a listener
 * that accepts nothing for a second).  Never waits longer than that second
 * and the version message's five. */
int ka_eventbroker_register_for_events(void);
/* The next message, or the time-out marker after `seconds` without one; null
 * once the connection is closed or broken (a cut or malformed frame). */
ka_eventbroker_event_t* ka_eventbroker_get_event(int connection, int seconds);
int ka_eventbroker_no_more_events(const ka_eventbroker_event_t* event);
int ka_eventbroker_timeout_event(const ka_eventbroker_event_t* event);
void ka_eventbroker_free_event(ka_eventbroker_event_t* event);
/* Sends the broker's "shutdown" request; 0 when it went out. */
int ka_eventbroker_request_server_shutdown(int connection);
/* Closes the connection; 0, or -1 for one that is not open. */
int ka_eventbroker_disconnect(int connection);

/* Frame parsers (the socket code reads through them).  Each returns 1 and
 * the bytes it used for a whole message, 0 when more bytes are needed, -1
 * for bytes that are not such a message. */
int ka_eventbroker_parse_version(const unsigned char* bytes, size_t n, size_t* used);
int ka_eventbroker_parse_event(const unsigned char* bytes, size_t n, ka_eventbroker_event_t* out,
                               size_t* used);

#ifdef __cplusplus
}

static_assert(offsetof(ka_eventbroker_event_t, data_size) == 1032 &&
                  offsetof(ka_eventbroker_event_t, data) == 1036,
              "event record: the data 1036 bytes from its start");

namespace kaclient {
// Test seam: how long one second of a time-out lasts, in milliseconds (1000).
void setSecondMilliseconds(int ms);
}  // namespace kaclient
#endif

#endif

// libkelvoarray_eventbroker: the event broker.  It runs in a thread of the
// CIMOM process, discovers the controllers itself, polls every controller
// with notify-on-event each time its wait ends, and hands a copy of every
// event to each connected client over the UNIX-domain stream socket
// "/tmp/ka_event_broker" (through the path mapping).
//
// The socket is made owner-only and takes peers of the broker's own
// effective user only (checked before a slot is taken or a byte is sent).
// Of what may already be at the name, only a stale socket (nothing accepts
// on it) is removed: ours, or as root anyone's.  Anything else holding the
// name is left alone; the broker logs an error, reports a fault of the
// suite (SuiteFaults.h) and tries again with a growing pause until the name
// is free or it is stopped.
//
// The loop waits with poll() on the socket, the clients and a stop
// descriptor; the version and each reply go out as soon as they are made;
// a client that stalls in the middle of a request or stops reading is
// dropped after its time-out, a request longer than 4096 bytes is read and
// thrown away, and each client's queue is capped.  On return the broker has
// closed its socket and controller nodes and removed the path.
//
// All integers on the wire are unsigned 32-bit big-endian.
#pragma once

#include <cstdint>

#include "Logger.h"

// The controller an event came from, as it goes on the wire.
struct broker_controller_record {
    std::uint8_t lun[8];
    char device_path[1024];  // zero-filled after the text
};
static_assert(sizeof(broker_controller_record) == 1032, "controller record: 8 + 1024 bytes");

// One queued event: the controller and a heap copy of its 512-byte
// notify-on-event buffer.
struct event_data_buffer_t {
    broker_controller_record controller;
    unsigned char* data;
    std::uint32_t size;
    event_data_buffer_t* next;
};

// Event buffer fields the broker reads (little-endian).
constexpr unsigned kEventClassAt = 4, kEventSubclassAt = 6, kEventDetailAt = 8;
constexpr int kBrokerClients = 5;
constexpr int kBrokerControllers = 128;
constexpr std::uint32_t kBrokerRequestMax = 4096;

// Runs the broker in the calling thread until it is stopped: 0 after an
// orderly stop; -1 when another broker of this user answers on the path
// (errno EADDRINUSE), when the path is too long for a socket address, or
// when it was stopped while still waiting for the socket name; or
// discovery's non-zero result.  `allowRemoteShutdown` lets a client's
// "shutdown" stop it.
int ka_eventbroker_start(Logger& logger, int allowRemoteShutdown);
// Asks the running broker to stop (it wakes at once); returns 0.
int ka_eventbroker_stop();
// The loop's longest wait, in seconds (30 at first); returns the value.
int ka_eventbroker_set_poll_period(int seconds);
// Drops every client whose descriptor no longer exists; when the listening
// socket no longer exists, waits the bad-descriptor pause (60 seconds, or
// until the broker is stopped).
void check_bad_file_descriptors();
// A new event with the same controller, size and a copy of the data, and no
// next event; null when memory runs out.  Release it with
// free_event_data_buffer.
event_data_buffer_t* duplicate_event_buffer(event_data_buffer_t* event);
void free_event_data_buffer(event_data_buffer_t* event);

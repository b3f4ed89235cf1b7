#pragma once

// The test-only controls of the simulated wireless access library. Its
// notifications are delivered by a thread of its own, started when the
// library is initialised and ended when it is freed; a control that raises
// a notification queues it for that thread (nothing is queued while the
// library is not initialised).

#include "platform/MwlApi.h"

#include <cstdint>

extern "C" {

// Forgets everything: calls, values, modes, the last record; ends the thread.
void MwlSimReset();
// The number of ANT sticks changes: notification 2026.
void MwlSimSetStickCount(std::int32_t count);
// The link of an opened device goes up (1) or down (0): notification 2028.
void MwlSimSetLink(std::int32_t deviceId, std::int32_t up);
// A new value text for an opened device: notification 2029.
void MwlSimPushValue(std::int32_t deviceId, const char *text);
// While on, a data request is answered with notification 2031.
void MwlSimSetNoAnswer(std::int32_t on);
// While on, MwlOpen fails.
void MwlSimSetFailOpen(std::int32_t on);
// Waits until every queued notification has been delivered.
void MwlSimFlush();
// The record last handed to MwlOpen; 0 when there was one.
std::int32_t MwlSimLastOpenRecord(davro::TMwlDevice *record);
// The calls made so far, one per line ("MwlClose 101"); writes at most size
// bytes with a terminating NUL and returns the length of the whole log.
std::int32_t MwlSimCallLog(char *buffer, std::int32_t size);

} // extern "C"

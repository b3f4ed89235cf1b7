#pragma once

// The binary interface of the wireless access library, the vendor's shared
// library that drives the ANT USB sticks: the device record handed to
// MwlOpen, the numbers of the notifications it sends, and its sixteen
// exported functions. Every function returns a 32-bit result of which only 0,
// meaning success, is relied on.

#include <cstddef>
#include <cstdint>

namespace davro {

// One ANT instrument as the library opens it (48 bytes).
struct TMwlDevice {
    std::int32_t DeviceId = -1;     // the library's handle; -1 none; written back by MwlOpen
    std::int32_t DeviceNo = -1;     // the instrument's ANT device number, 0..99999
    bool Eco = false;               // followed by 3 bytes of padding
    std::int32_t FreqId = 0;        // radio channel index 0..2
    std::int32_t DeviceTypeId = -1; // instrument kind 1..5; -1 unknown
    bool Pairing = true;            // followed by 3 bytes of padding
    std::int32_t OpenTimeout = 1000; // milliseconds
    char PartNumber[8] = {};        // neither filled in nor read here
    char Serialnumber[12] = {};     // neither filled in nor read here
};

static_assert(sizeof(bool) == 1);
static_assert(sizeof(TMwlDevice) == 48);
static_assert(alignof(TMwlDevice) == 4);
static_assert(offsetof(TMwlDevice, DeviceId) == 0);
static_assert(offsetof(TMwlDevice, DeviceNo) == 4);
static_assert(offsetof(TMwlDevice, Eco) == 8);
static_assert(offsetof(TMwlDevice, FreqId) == 12);
static_assert(offsetof(TMwlDevice, DeviceTypeId) == 16);
static_assert(offsetof(TMwlDevice, Pairing) == 20);
static_assert(offsetof(TMwlDevice, OpenTimeout) == 24);
static_assert(offsetof(TMwlDevice, PartNumber) == 28);
static_assert(offsetof(TMwlDevice, Serialnumber) == 36);

// Notifications of the library: (message, library device id, parameter).
enum TMwlMessageEnum : std::int32_t {
    MwlMsgFirst = 2025,                 // not used
    MwlMsgUsbStickCountChanged = 2026,  // parameter: number of ANT sticks
    MwlMsgDeviceOpened = 2027,          // parameter: 1 opened
    MwlMsgDeviceConnected = 2028,       // parameter: 1 link up
    MwlMsgNewMeasVal = 2029,            // a value is ready for MwlGetLastMeasVal
    MwlMsgUnused = 2030,                // not used
    MwlMsgNoRequestAnswer = 2031,       // a data request got no answer
    MwlMsgLast = MwlMsgNoRequestAnswer,
};

// The size of the buffer MwlGetLastMeasVal writes a value text into; the text
// is read up to its first NUL and never beyond this many bytes.
inline constexpr std::size_t MwlValueBufferSize = 256;

extern "C" {

// Called by the library on a thread of its own.
using TMwlMsgCallback = void (*)(std::int32_t msg, std::int32_t deviceId, std::int32_t param);
using TMwlDataCallback = void (*)(std::int32_t numDevices, std::int32_t *deviceIds, double data,
                                  void *context);

using TMwlInitializeLibrary = std::int32_t (*)();
using TMwlInitializeLibraryForWinForms = std::int32_t (*)();
using TMwlFreeLibrary = std::int32_t (*)();
using TMwlGetVersion = std::int32_t (*)(void *version);
using TMwlOpen = std::int32_t (*)(TMwlDevice *device);
using TMwlClose = std::int32_t (*)(std::int32_t deviceId);
using TMwlGetDevice = std::int32_t (*)(void *device);
using TMwlRequestData = std::int32_t (*)(std::int32_t deviceId);
using TMwlStartContinuousRequestAllData = std::int32_t (*)(std::int32_t interval, std::int32_t par);
using TMwlStopContinuousRequestAllData = std::int32_t (*)();
using TMwlReset = std::int32_t (*)(std::int32_t deviceId);
using TMwlRegisterDataCallback = std::int32_t (*)(TMwlDataCallback callback,
                                                  std::int32_t numDevices,
                                                  std::int32_t *devNoArray, void *context);
using TMwlUnregisterDataCallback = std::int32_t (*)(TMwlDataCallback callback);
using TMwlRegisterMsgCallback = std::int32_t (*)(TMwlMsgCallback callback);
using TMwlUnregisterMsgCallback = std::int32_t (*)();
// The value text of a device: *value points at a zeroed buffer of
// MwlValueBufferSize bytes that the library fills or points elsewhere.
using TMwlGetLastMeasVal = std::int32_t (*)(std::int32_t deviceId, char **value);

} // extern "C"

} // namespace davro

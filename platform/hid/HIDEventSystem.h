#pragma once
// The system's HID event library, opened at run time by path and used through
// symbols looked up by name (`DynamicLibrary`), and the simulated system's
// side of keyboard input.
//
// Two roads reach a process, as on the device:
// - the event-system client (older systems): a client created, scheduled on
//   the main run loop and given a callback hears every HID event, one
//   main-queue turn after it happens; nothing is taken out of the stream;
// - the event fetcher: the system puts each event in a "__NSArrayM" and reads
//   it with `lastObject` before it delivers what is left to the app's
//   keyboard input (`deliveredKeyboardUsages`), so a replaced `lastObject`
//   can take events out.
// Which road the library uses follows the system version of the device
// (`plat::ui::Device::systemVersion`).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace plat::hid {

inline constexpr const char* kHIDLibraryPath = "/System/Library/PrivateFrameworks/HIDEvents.framework/HIDEvents";

// The symbols and their signatures. An event or a client travels as Object*.
inline constexpr const char* kEventGetType = "IOHIDEventGetType";
inline constexpr const char* kEventGetIntegerValue = "IOHIDEventGetIntegerValue";
inline constexpr const char* kClientCreate = "IOHIDEventSystemClientCreate";
inline constexpr const char* kClientScheduleWithRunLoop = "IOHIDEventSystemClientScheduleWithRunLoop";
inline constexpr const char* kClientRegisterEventCallback = "IOHIDEventSystemClientRegisterEventCallback";
inline constexpr const char* kRunLoopDefaultMode = "kCFRunLoopDefaultMode";

// (target, refcon, service, event)
using EventCallback = void (*)(void*, void*, void*, Object*);
using EventGetTypeSig = std::uint32_t(Object*);
using EventGetIntegerValueSig = std::int64_t(Object*, std::uint32_t);
using ClientCreateSig = std::shared_ptr<Object>(const void* allocator);
using ClientScheduleSig = void(Object* client, const std::string& mode);
using ClientRegisterSig = void(Object* client, EventCallback callback, void* target, void* refcon);

class HIDEventSystem {
 public:
  // The simulated system: one key of an HID keyboard goes down or up. Clients
  // hear it; the event fetcher reads it through `lastObject` and delivers it
  // to the app's keyboard input unless it was taken out.
  static void keyboardEvent(std::uint32_t usage, bool down, std::uint64_t senderID = 0x100000ULL);
  // The usages (key down and up alike) that reached the app's keyboard input
  // in the current process, in order.
  static std::vector<std::uint32_t> deliveredKeyboardUsages();
  // Clients of the current process that are scheduled and have a callback.
  static std::size_t listeningClients();
};

}  // namespace plat::hid

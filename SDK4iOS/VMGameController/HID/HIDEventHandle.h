#pragma once
// The keyboard capture of pads connected as HID keyboards, and the framing of
// their key-code messages (see SimulateBtnModel for the messages).
//
// Two roads, after the system version:
// - before 10.0 an event-system client of the system's HID event library
//   hears every HID event; key-down usages are decoded, nothing is taken out;
// - from 10.0 on the mutable-array class's `lastObject` is replaced: once an
//   HID-channel pad has connected (`startNotifyHidEvent`), every keyboard
//   event found in a system event array is taken out of it before its last
//   element is handed back, and its key-down usages are decoded.
// Either way each usage is decoded in its own main-queue turn, in order.
//
// Every function of the library is looked up by name and checked: when one
// is missing the capture stays off and the log says once what is off.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/runtime/Runtime.h"

class VelmoraHidController;

// Once per process, while the SDK is set up; `receiver` is the registry's
// key-receiving controller, which every decoded message drives.
void initHIDHandle(std::shared_ptr<VelmoraHidController> receiver);
// An HID-channel pad has connected: the capture of 10.0 on acts from now on.
void startNotifyHidEvent();
// YES once a capture road is installed.
bool hidCaptureInstalled();
// A pad of the keyboard channel has gone (switched off, or cut off with
// Bluetooth): its key-up messages will never come, so every key and stick it
// held is released now, once, and any message it left half typed is dropped.
// Otherwise the key stays down in the game and its next press after
// reconnecting changes nothing. Main queue only.
void hidReleaseHeldInput();

// Installs `imp` for the class's instance method of that selector, or for its
// class method when it has no such instance method; answers the previous
// implementation. When neither exists nothing is installed and the answer is
// empty.
plat::Imp swizzleMethod(std::string_view cls, std::string_view selector, plat::Imp imp);

// The event-system callback of the road before 10.0.
void handle_event(void* target, void* refcon, void* service, plat::Object* event);
// Queues the decoding of one usage on the main queue.
void hidKeyHandler(std::uint32_t usage);
// The decoding step of one usage: frames it into the open messages and
// applies a message at its end code. Main queue only.
void hidDecodeUsage(std::uint32_t usage);

#pragma once
// The merge of synthesized and real touches. Once installed, every touches
// event the application sends carries the latest touches of both origins in
// the application's one touches event: the touches of its own origin first,
// then those of the other. A finger's index in the digitizer record is its
// position in that list plus 1, so it differs between the two paths.
// Touches of the other origin that have ended or been cancelled were already
// delivered with that phase and are left out. Events without touches (presses,
// motion, remote control) pass on unchanged and leave the kept touches alone.
//
// Selectors added to the application's class:
//   "Hook_sendEvent_syscall:"  exchanged with "sendEvent:": the system path
//   "sendEvent_selfcall:"      the synthesized path, used by VMTouchCenter
inline constexpr const char* kHookSendEventSyscallSelector = "Hook_sendEvent_syscall:";
inline constexpr const char* kSendEventSelfcallSelector = "sendEvent_selfcall:";

// Installs the merge on the application's class; a second call in the same
// process changes nothing.
void hookSysTouch();

#pragma once
// The patch-script updater: at start it runs the patch installed for this
// library version, then asks the static server for the current patch number
// ("<staticBase>/ios/fixversion/<version>?ver=<seconds>") and, when it is
// higher than the installed one, has VMPatchLoader install it and runs it at
// once. A number of 0 turns the installed patch off for this run.
//
// Only a 2xx answer whose body is a whole number counts: anything else (an
// error page, a proxy's answer) is no patch information and changes nothing.
// A script that fails takes every patch off with it, and a new patch's
// scripts run only after the old ones were taken off: no run mixes the
// replacements of two patches.
//
// Everything runs on the main queue: the start, the replies (data tasks
// complete there) and every evaluation of scripts and removal of patches.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Object.h"

class VMHotFixManager : public plat::Object {
 public:
  static constexpr double kNumberTimeout = 30.0;

  VMHotFixManager();
  static std::shared_ptr<VMHotFixManager> sharedManager();

  // Runs the installed patch and checks for a newer one. Failures are only logged.
  void downloadScriptAndRun();

  // The patch number of a reply body: only a whole number ("12", " 3\n",
  // "-1"); nothing for anything else, an error page for one.
  static std::optional<std::int64_t> patchNumberOf(const std::string& body);

 private:
  void runInstalled(const char* successLine);
  void checkedNumber(std::int64_t number);
};

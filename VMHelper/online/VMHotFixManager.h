#pragma once
// The patch-script updater: runs the patch installed for this library
// version, then looks for a newer one on the patch server.
//
// PLACEHOLDER: the updater (download, signature check, script engine) is not
// built yet; `downloadScriptAndRun` only logs that no patch is run.
#include <memory>

#include "platform/runtime/Object.h"

class VMHotFixManager : public plat::Object {
 public:
  VMHotFixManager();
  static std::shared_ptr<VMHotFixManager> sharedManager();

  // Runs the installed patch and checks for a newer one. Failures are only logged.
  void downloadScriptAndRun();
};

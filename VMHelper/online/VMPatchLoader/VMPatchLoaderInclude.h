#pragma once
// The script engine's extension that lets a patch script run another one
// installed beside it: include("name.js").
//
// The name must be a plain file name holding ".js" (no folder, no "..");
// anything else, or a file that is not there, does nothing. An error of the
// included script is an error of the script that includes it.
#include "platform/runtime/Object.h"

namespace plat {
class ScriptEngine;
}

class VMPatchLoaderInclude : public plat::Object {
 public:
  // Defines "include" in the engine (the extension's class method).
  static void registerInEngine(plat::ScriptEngine& engine);
};

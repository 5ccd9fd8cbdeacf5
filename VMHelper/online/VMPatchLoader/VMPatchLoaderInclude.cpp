#include "VMHelper/online/VMPatchLoader/VMPatchLoaderInclude.h"

#include <stdexcept>

#include "VMHelper/online/VMPatchLoader/VMPatchLoader.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/services/ScriptEngine.h"

namespace {
void registerInclude(plat::Process& process) {
  auto& rt = process.runtime();
  rt.registerClass("VMPatchLoaderInclude");
  rt.addMethod("VMPatchLoaderInclude", plat::ScriptEngine::kExtensionSelector,
               plat::Imp::make(std::function<void(plat::Object*, plat::ScriptEngine*)>(
                   [](plat::Object*, plat::ScriptEngine* engine) { VMPatchLoaderInclude::registerInEngine(*engine); })),
               plat::Side::Class);
}
const plat::ProcessStartHook kRegisterInclude(registerInclude);

// A name that stays in the script directory.
bool isPlainScriptName(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find('\0') == std::string::npos && name != "." && name != "..";
}
}  // namespace

void VMPatchLoaderInclude::registerInEngine(plat::ScriptEngine& engine) {
  plat::ScriptEngine* target = &engine;
  engine.defineFunction("include", [target](const std::vector<plat::Json>& args) {
    if (args.empty() || !args[0].is_string()) return plat::Json();
    const std::string name = args[0].get<std::string>();
    if (name.empty() || name.find(".js") == std::string::npos) return plat::Json();
    if (!isPlainScriptName(name)) {
      plat::logLine("VMPatchLoaderInclude: a script name with a folder is not included");
      return plat::Json();
    }
    const auto path = VMPatchLoader::fetchScriptDirectory() / name;
    if (!plat::files::exists(path)) return plat::Json();
    target->start();
    if (auto error = target->evaluateFile(path)) throw std::runtime_error(*error);
    return plat::Json();
  });
}

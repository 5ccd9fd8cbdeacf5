#include "VMHelper/VMConfigParser.h"

#include <algorithm>

#include "VMHelper/VMAction.h"
#include "VMHelper/VMVirturlElement.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {

void registerCompiler(plat::Process& process) { process.runtime().registerClass("VMConfigParser"); }
const plat::ProcessStartHook kRegister(registerCompiler);

void clear(const std::shared_ptr<VMVirturlElement>& slot) {
  if (slot) slot->clearAllAction();
}

}  // namespace

VMConfigParser::VMConfigParser() : plat::Object("VMConfigParser") {}

void VMConfigParser::configWithData(const plat::Json& record, GetFunkey getfunkey) {
  getfunkey_ = std::move(getfunkey);
  clearSlots();

  const plat::Json data = plat::valueFor(record, "data");
  keysConfig_ = plat::valueFor(data, "keysConfig");
  joySticksConfig_ = plat::valueFor(data, "joySticksConfig");
  dpadsConfig_ = plat::valueFor(data, "dpadsConfig");
  mouseConfig_ = plat::valueFor(data, "mouseConfig");
  touchpadConfig_ = plat::valueFor(data, "touchpadConfig");
  combinedKeysConfig_ = plat::valueFor(data, "combinedKeysConfig");
  globalConfig_ = plat::valueFor(data, "globalConfig");

  plat::logLine("VMConfigParser: the section compilers are not built yet; the layout binds no action");
  parserKeys();
  parserSticks();
  parserDpads();
  parserMouse();
  parserTouchpad();
  parserCombinedkeys();
  parserOtherConfig();

  collectActions();
  getfunkey_ = nullptr;
}

void VMConfigParser::clearSlots() {
  // An action that sat in several places hears `releseSelf` once for each.
  for (const auto& slot : virturlKeys_) clear(slot);
  for (const auto& slot : virturlSticks_) clear(slot);
  clear(virturMouse_);
  for (const auto& slot : virturlMouseWheels_) clear(slot);
  clear(virturlTouchpad_);
  for (const auto& slot : virturlCombineKeys_) clear(slot);
  if (allAction_) allAction_->clear();
}

void VMConfigParser::collectActions() {
  if (!allAction_) return;
  // Orders reach their receivers in this list's order: each action stands at
  // the first slot, in this visiting order, that holds it.
  auto collect = [this](const std::shared_ptr<VMVirturlElement>& slot) {
    if (!slot) return;
    for (const auto& action : slot->actions())
      if (std::find(allAction_->begin(), allAction_->end(), action) == allAction_->end())
        allAction_->push_back(action);
  };
  for (const auto& slot : virturlKeys_) collect(slot);
  for (const auto& slot : virturlSticks_) collect(slot);
  for (const auto& slot : virturlCombineKeys_) collect(slot);
  for (const auto& slot : virturlMouseWheels_) collect(slot);
  collect(virturlTouchpad_);
  collect(virturMouse_);
}

// The section compilers bind nothing yet.
void VMConfigParser::parserKeys() {}
void VMConfigParser::parserSticks() {}
void VMConfigParser::parserDpads() {}
void VMConfigParser::parserMouse() {}
void VMConfigParser::parserTouchpad() {}
void VMConfigParser::parserCombinedkeys() {}
void VMConfigParser::parserOtherConfig() {}

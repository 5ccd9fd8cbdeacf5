#include "VMHelper/actions/VMAction.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "VMFakeTouch/VMTouchCenter.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {

struct ControllerOutputs {
  std::weak_ptr<VMAction::ControllerOutput> mfi;
  std::weak_ptr<VMAction::ControllerOutput> gs;
};

ControllerOutputs& outputs() { return *plat::Process::current().singleton<ControllerOutputs>(); }

// Whether any thread watches, read first: the thread's own watcher is a
// thread-local of a shared library, which costs a call to find.
std::atomic<int> actionWatches{0};
thread_local VMActionWatcher* actionWatcher = nullptr;

void watchedOutput(const VMAction& action, VMActionWatcher::Output output, bool delivered) {
  if (VMActionWatcher* watcher = VMActionWatcher::watching()) watcher->putOut(action, output, delivered);
}

// Where an emulated controller's input goes, and whether that is anywhere.
template <class Update>
void controllerOutput(const VMAction& action, const std::weak_ptr<VMAction::ControllerOutput>& plugged,
                      VMActionWatcher::Output output, Update update) {
  const auto out = plugged.lock();
  if (out) update(*out);
  watchedOutput(action, output, out != nullptr);
}

void registerBase(plat::Runtime& rt) {
  if (rt.hasClass("VMAction")) return;
  rt.registerClass("VMAction");
  // Orders change the priority of receiving actions through the runtime.
  rt.addMethod(
      "VMAction", VMAction::kSetPermissionsSelector,
      plat::Imp::make(std::function<void(plat::Object*, std::int64_t)>(
          [](plat::Object* self, std::int64_t value) { static_cast<VMAction*>(self)->setPermissions(value); })));
}

// Names of the action classes, filled while the library is loaded.
std::vector<const char*>& actionClassNames() {
  static std::vector<const char*> names;
  return names;
}

void registerAtStart(plat::Process& process) {
  registerBase(process.runtime());
  for (const char* name : actionClassNames()) VMAction::registerActionClass(process.runtime(), name);
}
const plat::ProcessStartHook kRegisterAtStart(registerAtStart);

}  // namespace

void VMAction::registerActionClass(plat::Runtime& runtime, const std::string& name, const std::string& superclass) {
  registerBase(runtime);
  runtime.registerClass(name, superclass);
}

VMAction::ClassRegistration::ClassRegistration(const char* name) { actionClassNames().push_back(name); }

VMActionWatcher* VMActionWatcher::watching() {
  return actionWatches.load(std::memory_order_relaxed) != 0 ? actionWatcher : nullptr;
}

VMWatchActions::VMWatchActions(VMActionWatcher& watcher) : outer_(actionWatcher) {
  actionWatcher = &watcher;
  actionWatches.fetch_add(1, std::memory_order_relaxed);
}

VMWatchActions::~VMWatchActions() {
  actionWatches.fetch_sub(1, std::memory_order_relaxed);
  actionWatcher = outer_;
}

void VMAction::setMFIOutput(const std::shared_ptr<ControllerOutput>& output) { outputs().mfi = output; }
void VMAction::setGSOutput(const std::shared_ptr<ControllerOutput>& output) { outputs().gs = output; }

VMAction::VMAction() : VMAction("VMAction") {}
VMAction::VMAction(std::string_view className) : plat::Object(className) {}

void VMAction::makeActive() {}

void VMAction::releseSelf() {
  released_ = true;
  onReleseSelf();
}

void VMAction::onReleseSelf() {}

void VMAction::describeProperties(Description& out) const { (void)out; }

std::string VMAction::description() const {
  Description properties;
  describeProperties(properties);
  return className() + properties.text();
}

VMAction::Description& VMAction::Description::add(std::string_view name, const plat::Json& value) {
  properties_.emplace_back(name, plat::describe(value));
  return *this;
}

VMAction::Description& VMAction::Description::insertBefore(std::string_view before, std::string_view name,
                                                           const plat::Json& value) {
  const auto at = std::find_if(properties_.begin(), properties_.end(),
                               [&](const auto& property) { return property.first == before; });
  properties_.emplace(at, name, plat::describe(value));
  return *this;
}

std::string VMAction::Description::point(float x, float y) {
  return plat::describe(plat::Json(x)) + "," + plat::describe(plat::Json(y));
}

std::string VMAction::Description::text() const {
  std::string text;
  for (const auto& [name, value] : properties_) text += " " + name + "=" + value;
  return text;
}

void VMAction::processEvent(const std::shared_ptr<VMEvent>& event) { (void)event; }

std::shared_ptr<plat::Touch> VMAction::touchPoint(plat::Point point, const std::shared_ptr<plat::Touch>& touch,
                                                  plat::TouchPhase phase) {
  // Later phases still go out: they end what the action holds, or only resend
  // the others when the touch is already gone.
  if (phase == plat::TouchPhase::Began && released_) return nullptr;
  auto concerned = VMTouchCenter::instance().touch(phase, point, touch);
  watchedOutput(*this,
                phase == plat::TouchPhase::Began ? VMActionWatcher::Output::TouchDown : VMActionWatcher::Output::Touch,
                concerned != nullptr);
  return concerned;
}

// As for touches, a released action only lets go: a button it pressed or a
// stick it pushed then (an event of the report that opened the editor, before
// the device is dropped) would stay so, since nothing releases it again.
void VMAction::updateMFIKey(std::int64_t actionId, bool pressed) {
  if (pressed && released_) return;
  controllerOutput(*this, outputs().mfi, VMActionWatcher::Output::MFI,
                   [&](ControllerOutput& out) { out.updateKey(actionId, pressed); });
}
void VMAction::updateMFIStick(std::int64_t stickId, float x, float y) {
  if ((x != 0 || y != 0) && released_) return;
  controllerOutput(*this, outputs().mfi, VMActionWatcher::Output::MFI,
                   [&](ControllerOutput& out) { out.updateStick(stickId, x, y); });
}
void VMAction::updateGSKey(std::int64_t actionId, bool pressed) {
  if (pressed && released_) return;
  controllerOutput(*this, outputs().gs, VMActionWatcher::Output::GS,
                   [&](ControllerOutput& out) { out.updateKey(actionId, pressed); });
}
void VMAction::updateGSStick(std::int64_t stickId, float x, float y) {
  if ((x != 0 || y != 0) && released_) return;
  controllerOutput(*this, outputs().gs, VMActionWatcher::Output::GS,
                   [&](ControllerOutput& out) { out.updateStick(stickId, x, y); });
}

void VMAction::sendOrder(const std::string& name) { deliverOrder(VMActionOrder::message(name)); }

void VMAction::sendOrder(const std::string& name, const std::string& argumentKey, plat::Json value) {
  deliverOrder(VMActionOrder::message(name, argumentKey, std::move(value)));
}

void VMAction::deliverOrder(const plat::Json& message) {
  // A recompile keeps the device as the delegate of the released actions: an
  // order a delayed block of theirs sends now would steer the new layout.
  if (released_) return;
  const auto receiver = delegate();
  if (receiver) receiver->onActionNotification(message);
  watchedOutput(*this, VMActionWatcher::Output::Order, receiver != nullptr);
}

void VMAction::dispatchAfter(std::int64_t milliseconds, std::function<void()> block) {
  constexpr auto kLongest = static_cast<std::int64_t>(kLongestSeconds * 1000);
  const std::int64_t ms = std::clamp<std::int64_t>(milliseconds, 0, kLongest);
  plat::mainQueue().afterNanos(ms * 1'000'000, [self = shared_from_this(), block = std::move(block)] { block(); });
}

void VMAction::sendOrderAfter(std::int64_t milliseconds, const std::string& name) {
  dispatchAfter(milliseconds, [this, name] { sendOrder(name); });
}

void VMAction::sendBackpackOrderOfRelease(VMBackpackMode backpackMode) {
  if (backpackMode == VMBackpackMode::CloseOnRelease) sendOrder(VMActionOrder::kDidCloseBackPack);
  if (backpackMode == VMBackpackMode::OpenOnRelease) sendOrder(VMActionOrder::kDidOpenBackPack);
}

void VMAction::toggleBackpackAround(bool& mouseIsHidden, const std::function<void()>& tap) {
  // The pointer shows before the tap (the tap lands on the opened backpack)
  // and hides after it (the tap closes it).
  const bool opens = mouseIsHidden;
  if (opens) {
    sendOrder(VMActionOrder::kDidOpenBackPack);
    mouseIsHidden = false;
  }
  tap();
  if (!opens) {
    sendOrder(VMActionOrder::kDidCloseBackPack);
    mouseIsHidden = true;
  }
}

#include "platform/hid/HIDEventSystem.h"

#include <functional>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/hid/EventArray.h"
#include "platform/hid/HIDEvent.h"
#include "platform/runtime/DynamicLibrary.h"

namespace plat::hid {

namespace {

class EventSystemClient : public Object {
 public:
  EventSystemClient() : Object("__IOHIDEventSystemClient") {}
  bool scheduled = false;
  EventCallback callback = nullptr;
  void* target = nullptr;
  void* refcon = nullptr;
};

// The system's state in one process: its clients and what it delivered.
struct EventSystemState {
  std::vector<std::shared_ptr<EventSystemClient>> clients;
  std::vector<std::uint32_t> delivered;
  std::uint64_t timestamp = 0;
};

EventSystemState& state() { return *Process::current().singleton<EventSystemState>(); }

EventSystemClient* asClient(Object* object) { return dynamic_cast<EventSystemClient*>(object); }

const DynamicLibrary::Provider kLibrary(kHIDLibraryPath, [](DynamicLibrary::Table& table) {
  table[kEventGetType] = Symbol::of(std::function<EventGetTypeSig>([](Object* event) -> std::uint32_t {
    const auto* hid = dynamic_cast<HIDEvent*>(event);
    return hid ? hid->type() : 0;
  }));
  table[kEventGetIntegerValue] =
      Symbol::of(std::function<EventGetIntegerValueSig>([](Object* event, std::uint32_t field) -> std::int64_t {
        const auto* hid = dynamic_cast<HIDEvent*>(event);
        return hid ? hid->integerValue(field) : 0;
      }));
  table[kClientCreate] = Symbol::of(std::function<ClientCreateSig>([](const void*) {
    auto client = std::make_shared<EventSystemClient>();
    state().clients.push_back(client);
    return std::static_pointer_cast<Object>(client);
  }));
  table[kClientScheduleWithRunLoop] =
      Symbol::of(std::function<ClientScheduleSig>([](Object* client, const std::string&) {
        if (auto* c = asClient(client)) c->scheduled = true;
      }));
  table[kClientRegisterEventCallback] = Symbol::of(
      std::function<ClientRegisterSig>([](Object* client, EventCallback callback, void* target, void* refcon) {
        if (auto* c = asClient(client)) {
          c->callback = callback;
          c->target = target;
          c->refcon = refcon;
        }
      }));
});

}  // namespace

void HIDEventSystem::keyboardEvent(std::uint32_t usage, bool down, std::uint64_t senderID) {
  EventSystemState& system = state();
  auto event = HIDEvent::keyboard(usage, down, ++system.timestamp, senderID);
  for (const auto& client : system.clients) {
    if (!client->scheduled || !client->callback) continue;
    mainQueue().async([client, event] { client->callback(client->target, client->refcon, nullptr, event.get()); });
  }
  EventArray fetched({event});
  fetched.lastObject();
  for (const auto& left : fetched.objects()) {
    const auto* hid = dynamic_cast<HIDEvent*>(left.get());
    if (hid && hid->type() == kHIDEventTypeKeyboard)
      system.delivered.push_back(static_cast<std::uint32_t>(hid->integerValue(kHIDFieldKeyboardUsage)));
  }
}

std::vector<std::uint32_t> HIDEventSystem::deliveredKeyboardUsages() { return state().delivered; }

std::size_t HIDEventSystem::listeningClients() {
  std::size_t n = 0;
  for (const auto& client : state().clients) n += client->scheduled && client->callback ? 1 : 0;
  return n;
}

}  // namespace plat::hid

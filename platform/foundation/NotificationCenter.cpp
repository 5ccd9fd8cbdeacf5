#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

#include "platform/foundation/Process.h"

namespace plat {

namespace {
using PostSig = void(Object*, const std::string&, const Id&, const Json&);

void registerNotificationCenter(Process& process) {
  Runtime& rt = process.runtime();
  rt.registerClass("NSNotificationCenter");
  rt.addMethod("NSNotificationCenter", NotificationCenter::kPostSelector,
               Imp::make(std::function<PostSig>(
                   [](Object* self, const std::string& name, const Id& object, const Json& userInfo) {
                     static_cast<NotificationCenter*>(self)->deliver(Notification{name, object, userInfo});
                   })));
}
const ProcessStartHook kRegisterNotificationCenter(registerNotificationCenter);
}  // namespace

ObserverToken::~ObserverToken() {
  if (auto center = center_.lock()) center->removeId(id_);
}

NotificationCenter::NotificationCenter() : Object("NSNotificationCenter") {}

std::shared_ptr<NotificationCenter> NotificationCenter::defaultCenter() {
  return Process::current().singleton<NotificationCenter>();
}

std::unique_ptr<ObserverToken> NotificationCenter::addObserver(std::string name, const void* object, Handler block) {
  const auto id = addEntry(std::move(name), object, nullptr, std::move(block), nullptr);
  return std::unique_ptr<ObserverToken>(new ObserverToken(weak_from_this(), id));
}

std::uint64_t NotificationCenter::addEntry(std::string name, const void* object, const void* target, Handler handler,
                                           std::function<bool()> gone) {
  const auto id = nextId_++;
  entries_.push_back(Entry{id, std::move(name), object, target, std::move(handler), std::move(gone)});
  return id;
}

void NotificationCenter::removeId(std::uint64_t id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void NotificationCenter::removeObserver(const void* target) {
  if (!target) return;
  std::erase_if(entries_, [target](const Entry& e) { return e.target == target; });
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
  if (!target) return;
  std::erase_if(entries_, [&](const Entry& e) { return e.target == target && e.name == name; });
}

void NotificationCenter::post(const std::string& name, Id object, Json userInfo) {
  Process::current().runtime().send<void(const std::string&, const Id&, const Json&)>(this, kPostSelector, name, object,
                                                                                      userInfo);
}

void NotificationCenter::deliver(const Notification& notification) {
  std::erase_if(entries_, [](const Entry& e) { return e.gone && e.gone(); });
  // Observers may add or remove observers while they run: deliver to the ones
  // registered now, skipping any that were removed meanwhile.
  std::vector<std::uint64_t> ids;
  for (const auto& e : entries_)
    if ((e.name.empty() || e.name == notification.name) && (!e.object || e.object == notification.object.identity()))
      ids.push_back(e.id);
  for (auto id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    Handler handler = it->handler;
    handler(notification);
  }
}

std::size_t NotificationCenter::observerCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.gone || !e.gone(); }));
}

}  // namespace plat

#pragma once
// The process's default notification centre. Posting is synchronous on the
// posting thread. The post entry point is looked up in the object runtime
// ("postNotificationName:object:userInfo:" of "NSNotificationCenter") on every
// post, so a replaced implementation sees every notification posted by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

namespace plat {

struct Notification {
  std::string name;
  Id object;
  Json userInfo;  // null when none
};

class NotificationCenter;

// Keeps a block observer registered for as long as it lives.
class ObserverToken {
 public:
  ~ObserverToken();
  ObserverToken(const ObserverToken&) = delete;
  ObserverToken& operator=(const ObserverToken&) = delete;

 private:
  friend class NotificationCenter;
  ObserverToken(std::weak_ptr<NotificationCenter> center, std::uint64_t id) : center_(center), id_(id) {}
  std::weak_ptr<NotificationCenter> center_;
  std::uint64_t id_;
};

class NotificationCenter : public Object, public std::enable_shared_from_this<NotificationCenter> {
 public:
  using Handler = std::function<void(const Notification&)>;
  static constexpr const char* kPostSelector = "postNotificationName:object:userInfo:";

  NotificationCenter();
  static std::shared_ptr<NotificationCenter> defaultCenter();

  // Block form. An empty name observes every name; a null object every sender.
  [[nodiscard]] std::unique_ptr<ObserverToken> addObserver(std::string name, const void* object, Handler block);

  // Target form: held weakly; removed when the target is gone or removeObserver is called.
  template <class T>
  void addObserver(const std::shared_ptr<T>& target, void (T::*method)(const Notification&), std::string name,
                   const void* object = nullptr) {
    std::weak_ptr<T> weak = target;
    addEntry(
        std::move(name), object, target.get(),
        [weak, method](const Notification& n) {
          if (auto strong = weak.lock()) ((*strong).*method)(n);
        },
        [weak] { return weak.expired(); });
  }
  void removeObserver(const void* target);
  void removeObserver(const void* target, const std::string& name);

  void post(const std::string& name, Id object = {}, Json userInfo = nullptr);
  // The platform's own delivery, for replacements that rename and pass on.
  void deliver(const Notification& notification);

  std::size_t observerCount() const;

 private:
  struct Entry {
    std::uint64_t id;
    std::string name;
    const void* object;
    const void* target;  // null for block observers
    Handler handler;
    std::function<bool()> gone;
  };
  std::uint64_t addEntry(std::string name, const void* object, const void* target, Handler handler,
                         std::function<bool()> gone);
  void removeId(std::uint64_t id);

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  friend class ObserverToken;
};

}  // namespace plat

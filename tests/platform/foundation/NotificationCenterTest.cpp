#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {
struct Listener {
  std::vector<std::string> got;
  void on(const Notification& n) { got.push_back(n.name); }
};
}  // namespace

class NotificationCenterTest : public WorldTest {
 protected:
  std::shared_ptr<NotificationCenter> center = NotificationCenter::defaultCenter();
  std::vector<std::string> got;
  NotificationCenter::Handler record() {
    return [this](const Notification& n) { got.push_back(n.name); };
  }
};

TEST_F(NotificationCenterTest, ObserversGetTheirNameAndObjectOnly) {
  auto sender = std::make_shared<int>(1);
  auto other = std::make_shared<int>(2);
  auto byName = center->addObserver("VMDeviceConnected", nullptr, record());
  auto byObject = center->addObserver("keyEvent", sender.get(), record());
  center->post("VMDeviceConnected", Id::value(Json{{"controllerName", "x"}}));
  center->post("keyEvent", other);
  center->post("keyEvent", sender);
  center->post("unobserved");
  EXPECT_EQ(got, (std::vector<std::string>{"VMDeviceConnected", "keyEvent"}));
}

TEST_F(NotificationCenterTest, TokenAndTargetObserversGoWithTheirOwners) {
  auto token = center->addObserver("a", nullptr, record());
  auto listener = std::make_shared<Listener>();
  center->addObserver(listener, &Listener::on, "a");
  center->post("a");
  token.reset();
  listener.reset();
  center->post("a");
  EXPECT_EQ(got, (std::vector<std::string>{"a"}));
  EXPECT_EQ(center->observerCount(), 0u);
}

TEST_F(NotificationCenterTest, RemovedTargetStopsHearingAndOthersStay) {
  auto a = std::make_shared<Listener>();
  auto b = std::make_shared<Listener>();
  center->addObserver(a, &Listener::on, "n");
  center->addObserver(b, &Listener::on, "n");
  center->removeObserver(a.get());
  center->post("n");
  EXPECT_TRUE(a->got.empty());
  EXPECT_EQ(b->got.size(), 1u);
}

TEST_F(NotificationCenterTest, ObserverRemovedByAnEarlierObserverDuringAPostIsSkipped) {
  std::unique_ptr<ObserverToken> second;
  auto first = center->addObserver("n", nullptr, [&](const Notification&) { second.reset(); });
  second = center->addObserver("n", nullptr, record());
  center->post("n");
  EXPECT_TRUE(got.empty());
}

TEST_F(NotificationCenterTest, ReplacedPostImplementationDeliversUnderTheNewName) {
  Runtime& rt = world.process().runtime();
  using Post = std::function<void(Object*, const std::string&, const Id&, const Json&)>;
  Imp original = rt.getMethod("NSNotificationCenter", NotificationCenter::kPostSelector);
  rt.setImplementation(
      "NSNotificationCenter", NotificationCenter::kPostSelector,
      Imp::make(Post([original](Object* self, const std::string& name, const Id& object, const Json& info) {
        const std::string renamed = name == "VM_Connect" ? "Connect" : name;
        (*original.as<void(Object*, const std::string&, const Id&, const Json&)>())(self, renamed, object, info);
      })));
  Json seenInfo;
  auto token = center->addObserver("Connect", nullptr, [&](const Notification& n) {
    got.push_back(n.name);
    seenInfo = n.userInfo;
  });
  auto old = center->addObserver("VM_Connect", nullptr, record());
  center->post("VM_Connect", {}, Json{{"k", 1}});
  EXPECT_EQ(got, (std::vector<std::string>{"Connect"}));
  EXPECT_EQ(seenInfo, (Json{{"k", 1}}));
}

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/GKTouchEvent.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "platform/foundation/Codes.h"
#include "support/WorldTest.h"

class VMEventTest : public WorldTest {};

TEST_F(VMEventTest, EachEventClassCarriesItsTypeAndIsAKindOfVMEvent) {
  struct Row {
    std::function<std::shared_ptr<VMEvent>()> make;
    std::int64_t type;
    const char* className;
  };
  const Row rows[] = {
      {[] { return std::make_shared<VMKeyEvent>(); }, 0, "VMKeyEvent"},
      {[] { return std::make_shared<VMStickEvent>(); }, 1, "VMStickEvent"},
      {[] { return std::make_shared<VMMouseEvent>(); }, 2, "VMMouseEvent"},
      {[] { return std::make_shared<VMMouseWheelEvent>(); }, 3, "VMMouseWheelEvent"},
      {[] { return std::make_shared<VMTouchpadPointEvent>(); }, 4, "VMTouchpadPointEvent"},
      {[] { return std::make_shared<VMTouchpadOffsetEvent>(); }, 5, "VMTouchpadOffsetEvent"},
      {[] { return std::make_shared<VMEvent>(); }, 0, "VMEvent"},
  };
  for (const auto& row : rows) {
    auto event = row.make();
    EXPECT_EQ(plat::codeOf(event->eventType()), row.type) << row.className;
    EXPECT_EQ(event->className(), row.className);
    EXPECT_TRUE(event->isKindOfClass("VMEvent")) << row.className;
    EXPECT_EQ(event->deviceId(), "") << "only the owning model stamps it";
  }
  GKTouchEvent slot;
  EXPECT_FALSE(slot.isKindOfClass("VMEvent")) << "a GK touch slot never travels as an event";
}

namespace {
// Carries the key type without being a key event, as no SDK class does.
class KeyTypedStranger : public VMEvent {
 public:
  KeyTypedStranger() : VMEvent("KeyTypedStranger", VMEventType::Key) {}
};

// Which of the SDK classes `as` finds the event to be, by the class names.
std::vector<std::string> classesFound(const VMEvent& event) {
  std::vector<std::string> found;
  if (event.as<VMKeyEvent>()) found.push_back("VMKeyEvent");
  if (event.as<VMStickEvent>()) found.push_back("VMStickEvent");
  if (event.as<VMMouseEvent>()) found.push_back("VMMouseEvent");
  if (event.as<VMMouseWheelEvent>()) found.push_back("VMMouseWheelEvent");
  if (event.as<VMTouchpadPointEvent>()) found.push_back("VMTouchpadPointEvent");
  if (event.as<VMTouchpadOffsetEvent>()) found.push_back("VMTouchpadOffsetEvent");
  return found;
}
}  // namespace

TEST_F(VMEventTest, AnEventIsReadAsExactlyTheSdkClassItWasMadeAsWhateverTypeItCarries) {
  const std::vector<std::shared_ptr<VMEvent>> events = {
      std::make_shared<VMKeyEvent>(),           std::make_shared<VMStickEvent>(),
      std::make_shared<VMMouseEvent>(),         std::make_shared<VMMouseWheelEvent>(),
      std::make_shared<VMTouchpadPointEvent>(), std::make_shared<VMTouchpadOffsetEvent>(),
  };
  for (const auto& event : events) {
    EXPECT_EQ(classesFound(*event), std::vector<std::string>{event->className()});
    event->setEventType(VMEventType::Stick);
    EXPECT_EQ(classesFound(*event), std::vector<std::string>{event->className()}) << "after a change of type";
  }
  auto key = std::make_shared<VMKeyEvent>();
  EXPECT_EQ(key->as<VMKeyEvent>(), key.get());

  EXPECT_TRUE(classesFound(VMEvent()).empty()) << "a plain event has type Key but is no key event";
  EXPECT_TRUE(classesFound(KeyTypedStranger()).empty());
}

TEST_F(VMEventTest, TheKeyIdSpaceHoldsExactly177Keys) {
  EXPECT_TRUE(isVMKeyId(0));
  EXPECT_TRUE(isVMKeyId(VMKeyKeypadEnter));
  EXPECT_TRUE(isVMKeyId(176));
  EXPECT_FALSE(isVMKeyId(177));
  EXPECT_FALSE(isVMKeyId(-1));
  EXPECT_TRUE(isVMStickId(2));
  EXPECT_FALSE(isVMStickId(3));
}

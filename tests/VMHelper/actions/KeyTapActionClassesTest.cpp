// Orders find their receivers by exact runtime class name, so every key tap
// action must carry its own name and be known to the runtime as an action.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/actions/combined/VMCombinedNormalTouchAction.h"
#include "VMHelper/actions/combined/VMCombinedSerialsClickTouchAction.h"
#include "VMHelper/actions/combined/VMCombinedTwoPointTouchAction.h"
#include "VMHelper/actions/keys/VMKeyMultiplePointContinuousTouchAction.h"
#include "VMHelper/actions/keys/VMKeyMultiplePointTouchAction.h"
#include "VMHelper/actions/keys/VMKeyNormalTouchAction.h"
#include "VMHelper/actions/keys/VMKeyPressClickAction.h"
#include "VMHelper/actions/keys/VMKeySerialClickTouchAction.h"
#include "VMHelper/actions/keys/VMKeyTwoPointTouchAction.h"
#include "VMHelper/actions/mouse/VMWheelClickTouchAction.h"
#include "support/WorldTest.h"

namespace {
struct Row {
  const char* name;
  std::function<std::shared_ptr<VMAction>()> make;
};
template <class T>
Row row(const char* name) {
  return {name, [] { return std::make_shared<T>(); }};
}
}  // namespace

class KeyTapActionClassesTest : public WorldTest {};

TEST_F(KeyTapActionClassesTest, EveryClassCarriesItsOwnRuntimeNameAndIsAnAction) {
  const std::vector<Row> rows = {
      row<VMKeyNormalTouchAction>("VMKeyNormalTouchAction"),
      row<VMCombinedNormalTouchAction>("VMCombinedNormalTouchAction"),
      row<VMKeyTwoPointTouchAction>("VMKeyTwoPointTouchAction"),
      row<VMCombinedTwoPointTouchAction>("VMCombinedTwoPointTouchAction"),
      row<VMKeyPressClickAction>("VMKeyPressClickAction"),
      row<VMKeySerialClickTouchAction>("VMKeySerialClickTouchAction"),
      row<VMCombinedSerialsClickTouchAction>("VMCombinedSerialsClickTouchAction"),
      row<VMKeyMultiplePointTouchAction>("VMKeyMultiplePointTouchAction"),
      row<VMKeyMultiplePointContinuousTouchAction>("VMKeyMultiplePointContinuousTouchAction"),
      row<VMWheelClickTouchAction>("VMWheelClickTouchAction"),
  };
  const plat::Runtime& rt = world.process().runtime();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto action = r.make();
    EXPECT_EQ(action->className(), r.name);
    EXPECT_TRUE(rt.hasClass(r.name));
    EXPECT_EQ(rt.superclassOf(r.name), "VMAction");
    EXPECT_EQ(action->permissions(), 1);
  }
}

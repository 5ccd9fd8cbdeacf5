// The radius and gesture key items: MOBA skill, fire, map, free look, swipe
// and recorded gesture.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VMHelper/items/VMKeyFPSViewItem.h"
#include "VMHelper/items/VMKeyMobaItem.h"
#include "VMHelper/items/VMKeySwipeItem.h"
#include "VMHelper/items/VMKeyTouchRecordItem.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Device.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

template <class T>
std::shared_ptr<T> radiusItemOf(const char* entry, const std::string& key = "4") {
  return itemWithData<T>(Json::parse(entry), key);
}

// The starts of a gesture's tracks, in order.
std::vector<double> trackStarts(const Json& gesture) {
  std::vector<double> starts;
  for (const Json& track : gesture) starts.push_back(track.empty() ? -1 : plat::doubleValue(track[0]["wait"]));
  return starts;
}

Json gestureStartingAt(std::initializer_list<double> starts) {
  Json gesture = Json::array();
  for (double start : starts)
    gesture.push_back(Json::array({Json{{"x", 10}, {"y", 20}, {"type", 0}, {"wait", start}},
                                   Json{{"x", 11}, {"y", 21}, {"type", 2}, {"wait", 0.25}}}));
  return gesture;
}

}  // namespace

class VMRadiusKeyItemsTest : public WorldTest {};

TEST_F(VMRadiusKeyItemsTest, SteeringKeysStartOnTheControllerOfTheDeviceKind) {
  // The MOBA item on a pad has the larger radius.
  auto pad = std::make_shared<plat::Device>();
  pad->setUserInterfaceIdiom(plat::UserInterfaceIdiom::Pad);
  plat::Device::setCurrentDevice(world, pad);
  EXPECT_EQ(newItem<VMKeyMobaItem>()->mobaR(), 135);
  plat::Device::setCurrentDevice(world, std::make_shared<plat::Device>());
  EXPECT_EQ(newItem<VMKeyMobaItem>()->mobaR(), 76);

  VMTouchDataManager::sharedManager()->setDataRecord(Json{{"lastKind", "3"}});
  EXPECT_EQ(radiusItemOf<VMKeyMobaItem>(R"({"keyType": "moba", "moba": {}})")->controller(), "3");
  EXPECT_EQ(radiusItemOf<VMKeyFPSViewItem>(R"({"fpsView": {}})")->fpsViewController(), "3");
}

TEST_F(VMRadiusKeyItemsTest, AMobaEntryReadsItsRadiusCircleAndControllers) {
  auto one = radiusItemOf<VMKeyMobaItem>(R"({"keyType": "moba", "moba": {"r": 100, "showR": 1, "controller": "0"}})");
  EXPECT_EQ(one->mobaR(), 100);
  EXPECT_EQ(one->dottedCircleR(), 100);
  EXPECT_EQ(one->showDottedCircle(), 1);
  EXPECT_EQ(one->controller(), "0");

  const std::vector<std::pair<const char*, std::optional<std::string>>> rows = {
      {R"({"host_controller": "0", "slave_controller": "1", "detail": "d"})", "4"},
      {R"({"host_controller": "0", "slave_controller": "3", "detail": "d"})", "5"},
      {R"({"host_controller": "1", "slave_controller": "3", "detail": "d"})", std::nullopt},
  };
  for (const auto& [p, controller] : rows) {
    auto two =
        itemWithData<VMKeyMobaItem>(Json{{"keyType", "moba2controller"}, {"moba2controller", Json::parse(p)}}, "4");
    EXPECT_EQ(two->keyType(), "moba2controller") << p;
    EXPECT_EQ(two->controller(), controller) << p;
    EXPECT_EQ(two->detail(), "d") << p;
  }
}

TEST_F(VMRadiusKeyItemsTest, AFreeLookEntryShowsItsBoundAsTheDottedCircle) {
  auto bounded = radiusItemOf<VMKeyFPSViewItem>(R"({"fpsView": {"mode": "1", "r": 80}})");
  EXPECT_EQ(bounded->showDottedCircle(), 1);
  EXPECT_EQ(bounded->dottedCircleR(), 80);
  auto free = radiusItemOf<VMKeyFPSViewItem>(R"({"fpsView": {}})");
  EXPECT_EQ(free->fpsViewMode(), "0");
  EXPECT_EQ(free->showDottedCircle(), 0);
  EXPECT_EQ(free->fpsViewV(), 0);
  EXPECT_EQ(free->fpsViewR(), 0);
  // Never read nor placed: the writer's fallbacks.
  const Json written = newItem<VMKeyFPSViewItem>()->layoutEntry({});
  EXPECT_EQ(written["fpsView"]["controller"], "1");
  EXPECT_EQ(written["fpsView"]["mode"], "0");
}

TEST_F(VMRadiusKeyItemsTest, ASwipeAlwaysMovesAndTurnsInWholeDegrees) {
  for (const char* speed : {"0", "-5"})
    EXPECT_EQ(itemWithData<VMKeySwipeItem>(Json{{"swipeMode", {{"speed", speed}}}}, "4")->speed(), 1) << speed;
  EXPECT_EQ(radiusItemOf<VMKeySwipeItem>(R"({"swipeMode": {"angle": 45.7, "speed": 3}})")->angle(), 45);
  // Absent numbers override the defaults here too.
  EXPECT_EQ(radiusItemOf<VMKeySwipeItem>(R"({"swipeMode": {}})")->len(), 0);
}

TEST_F(VMRadiusKeyItemsTest, GapOperationsMoveTheLaterTrackStarts) {
  auto item = newItem<VMKeyTouchRecordItem>();
  struct Row {
    const char* name;
    std::function<void(VMKeyTouchRecordItem&)> change;
    std::vector<double> starts;
  };
  const std::vector<Row> rows = {
      {"longer gap 0", [](VMKeyTouchRecordItem& i) { i.plusIntervalTimeAtIndex(0); }, {0, 0.6, 0.65}},
      // Gap 1 is 0.05 s: the third track starts with the second.
      {"shorter gap 1", [](VMKeyTouchRecordItem& i) { i.minusIntervalTimeAtIndex(1); }, {0, 0.5, 0.5}},
      // The third track compares with the second as it stood before: it
      // keeps no shorter gap than nothing and starts where the second did.
      {"shorter gap 0", [](VMKeyTouchRecordItem& i) { i.minusIntervalTimeAtIndex(0); }, {0, 0.4, 0.5}},
      {"the last gap or beyond", [](VMKeyTouchRecordItem& i) { i.plusIntervalTimeAtIndex(2); }, {0, 0.5, 0.55}},
      {"a negative gap", [](VMKeyTouchRecordItem& i) { i.plusIntervalTimeAtIndex(-1); }, {0.1, 0.6, 0.65}},
  };
  for (const Row& row : rows) {
    item->setTouchRecord(gestureStartingAt({0, 0.5, 0.55}));
    row.change(*item);
    const std::vector<double> starts = trackStarts(item->touchRecord());
    ASSERT_EQ(starts.size(), row.starts.size()) << row.name;
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], row.starts[i], 1e-6) << row.name << " " << i;
    // Later steps keep their times.
    EXPECT_EQ(item->touchRecord()[2][1]["wait"], 0.25) << row.name;
  }
}

TEST_F(VMRadiusKeyItemsTest, GapOperationsPassOverTracksWithoutSteps) {
  auto item = newItem<VMKeyTouchRecordItem>();
  Json gesture = gestureStartingAt({0, 0.5});
  gesture.insert(gesture.begin() + 1, Json::array());
  item->setTouchRecord(gesture);
  item->plusIntervalTimeAtIndex(0);
  item->minusIntervalTimeAtIndex(0);
  EXPECT_TRUE(item->touchRecord()[1].empty());
  EXPECT_NEAR(plat::doubleValue(item->touchRecord()[2][0]["wait"]), 0.5, 1e-6);
}

TEST_F(VMRadiusKeyItemsTest, AGestureEntryWithoutTouchesHasNoTracksAndWritesNone) {
  auto item = radiusItemOf<VMKeyTouchRecordItem>(R"({"touchRecord": {"x": 1}})");
  EXPECT_TRUE(item->touchRecord().empty());
  EXPECT_EQ(item->layoutEntry({})["touchRecord"]["touches"], Json::array());
  EXPECT_EQ(item->layoutEntry({})["touchRecord"]["speed"], 1);
}

// The converter between a whole layout and the editor's items: a layout read
// into items and written back is the layout again, less what the editor has
// no item for and what the lossy kinds keep differently (both listed here,
// each checked), and what the editor writes it reads back unchanged.
#include "VMHelper/items/VMTouchItemChanger.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMKeyPressItem.h"
#include "VMHelper/items/VMMagicLineItem.h"
#include "VMHelper/items/VMTPadStickItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Values.h"
#include "support/WorldTest.h"

using F = VMLayoutFormat;
using plat::Json;

namespace {

Json everyKindRecord() {
  std::ifstream in(std::filesystem::path(VM_TESTS_DIR) / "VMHelper/items/every-kind.layout.json");
  std::stringstream text;
  text << in.rdbuf();
  plat::JsonReading reading = plat::readJson(text.str(), "the every-kind layout");
  EXPECT_TRUE(reading.value) << (reading.error ? reading.error->message() : "");
  return reading.value.value_or(Json::object());
}

// What the editor has no item for and so leaves out of the layout it writes
// (array elements highest index first, so that each pointer still names its
// entry when the ones before it are gone).
const char* const kLeftOut[] = {
    "/keysConfig/23",          // "smobaScan"
    "/keysConfig/24",          // "mfi": the native-mode keys are the assignment's, not the editor's
    "/dpadsConfig/1",          // "mfi" d-pad
    "/mouseConfig/mouseLeft",  // neither the view control nor a wheel notch
    "/combinedKeysConfig/4",   // "swipeMode"
    "/combinedKeysConfig/0",   // "setting": the store writes the player's function key before each compile
};

// What the lossy kinds write differently, as merge patches on their entries.
struct ChangedEntry {
  const char* pointer;
  const char* patch;
};
const ChangedEntry kWrittenDifferently[] = {
    {"/keysConfig/19", R"({"normal": {"up": [{"touchType": "up", "x": 10, "y": 10}]}})"},   // one point
    {"/keysConfig/20", R"({"moba": {"x_rotationCenter": 500, "y_rotationCenter": 300}})"},  // centre = point
    {"/keysConfig/21", R"({"swipeMode": {"angle": 45, "speed": 1}})"},  // whole degrees, a swipe that moves
    {"/keysConfig/22", R"({"touchRecord": {"speed": 1}})"},             // replays at speed 1
    {"/joySticksConfig/1", R"({"fps": {"retouchDelayTime": 0}})"},      // the game's own delay
};

// The sections in the order the editor writes them.
Json inWriterOrder(const Json& layout) {
  Json ordered = Json::object();
  const Json sections = F::emptyLayout();
  for (const auto& [name, empty] : sections.items()) ordered[name] = layout.contains(name) ? layout[name] : empty;
  return ordered;
}

}  // namespace

class VMTouchItemChangerTest : public WorldTest {
 protected:
  std::shared_ptr<VMTouchItemManager> registry = VMTouchItemManager::sharedManager();
  Json roundTrip(const Json& record) {
    registry->dataChangeToTouchItem(record);
    return registry->touchItemChangeToData();
  }
};

TEST_F(VMTouchItemChangerTest, ALayoutOfEveryKindComesBackLessOnlyTheListedEntriesAndChanges) {
  const Json record = everyKindRecord();
  const Json original = F::layoutOf(record);

  Json expected = original;
  for (const ChangedEntry& changed : kWrittenDifferently) {
    const Json::json_pointer at(changed.pointer);
    ASSERT_TRUE(original.contains(at)) << changed.pointer;
    expected[at].merge_patch(Json::parse(changed.patch));
    ASSERT_NE(expected[at], original[at]) << changed.pointer << " changes nothing";
  }
  for (const char* pointer : kLeftOut) {
    const Json::json_pointer at(pointer);
    ASSERT_TRUE(original.contains(at)) << pointer;
    Json& parent = expected[at.parent_pointer()];
    if (parent.is_array())
      parent.erase(std::stoul(at.back()));
    else
      parent.erase(at.back());
  }

  const Json written = roundTrip(record);
  EXPECT_EQ(written, inWriterOrder(expected));
  // Each left-out entry is gone from its section, whatever place it had.
  for (const char* pointer : kLeftOut) {
    const Json::json_pointer at(pointer);
    const Json& section = written[at.parent_pointer()];
    const bool kept = section.is_array() ? std::find(section.begin(), section.end(), original[at]) != section.end()
                                         : section.contains(at.back());
    EXPECT_FALSE(kept) << pointer;
  }
}

TEST_F(VMTouchItemChangerTest, WhatTheEditorWritesItReadsBackAndWritesUnchanged) {
  const Json once = roundTrip(everyKindRecord());
  EXPECT_EQ(roundTrip(Json{{"info", Json::object()}, {"data", once}}), once);
  // A bare layout dictionary reads as the record's "data" does.
  EXPECT_EQ(roundTrip(once), once);
  // The default skill line too, whose radius comes from the screen's size.
  const Json blank = roundTrip(Json::object());
  EXPECT_EQ(roundTrip(Json{{"data", blank}}), blank);
}

TEST_F(VMTouchItemChangerTest, ReadingReplacesEveryItemOfTheRegistryInItsOwnList) {
  registry->allTouchItem().push_back(newItem<VMKeyPressItem>());
  const auto* list = &registry->allTouchItem();
  registry->dataChangeToTouchItem(Json{{"data", Json::parse(R"({"keysConfig": {"7": {"keyType": "pressClick",
                                         "pressClick": {"x": 1, "y": 2, "detail": ""}}}})")}});
  ASSERT_EQ(&registry->allTouchItem(), list);
  ASSERT_EQ(registry->allTouchItem().size(), 2u);
  auto key = std::dynamic_pointer_cast<VMDragItem>(registry->allTouchItem()[0]);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->touchID(), "7");
  // The skill line is always there, last, for its settings page.
  EXPECT_NE(std::dynamic_pointer_cast<VMMagicLineItem>(registry->allTouchItem()[1]), nullptr);
}

TEST_F(VMTouchItemChangerTest, SectionsOfTheWrongShapeOrWithoutItemKindsWriteEmpty) {
  struct Case {
    const char* what;
    const char* data;
  };
  const Case cases[] = {
      {"no layout at all", "{}"},
      {"d-pads as an object", R"({"dpadsConfig": {"0": {"dpadType": "normal", "normal": {"up": 1}}}})"},
      {"keys as an array", R"({"keysConfig": [{"keyType": "pressClick", "pressClick": {"x": 1}}]})"},
      {"combination keys as an object", R"({"combinedKeysConfig": {"0": {"type": "normal",
                                            "normal": {"keys": ["15", "40"]}}}})"},
      {"a touchpad that is a list", R"({"touchpadConfig": [{"mode": "normal", "normal": {}}]})"},
      {"a mouse member of no kind", R"({"mouseConfig": {"mouseLeft": {"keyType": "click", "click": {}}}})"},
      {"only the function key's entry", R"({"combinedKeysConfig": [{"type": "setting", "setting": {"funKey": 15}}]})"},
      {"the sections are no objects", R"({"keysConfig": 3, "joySticksConfig": "x", "mouseConfig": null})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json written = roundTrip(Json{{"data", Json::parse(c.data)}});
    ASSERT_TRUE(written[F::kGlobalConfig].contains(F::kWzryLines));
    written[F::kGlobalConfig] = Json::object();
    EXPECT_EQ(written, F::emptyLayout());
    EXPECT_EQ(registry->allTouchItem().size(), 1u);  // the skill line
  }
}

// The function key a layout names has no item and is not the one its chords
// wait for in play (that is the player's, which the store puts first before
// each compile): the editor writes only the chords, wherever the layout held
// its "setting" entries and whatever they named.
TEST_F(VMTouchItemChangerTest, TheLayoutsOwnFunctionKeyIsNotWrittenBackWithItsChords) {
  const char* chord = R"({"type": "normal", "normal": {"x": 500, "y": 250, "keys": ["15", "4"], "backpackMode": 0,
                         "needRetouchFPSPoint": 0, "detail": ""}})";
  const Json setting132 = Json::parse(R"({"type": "setting", "setting": {"funKey": 132}})");
  const Json settingText = Json::parse(R"({"type": "setting", "setting": {"funKey": "8"}})");
  struct Case {
    const char* what;
    Json combined;  // as read
    Json written;   // "combinedKeysConfig" as written
  };
  const Json written = Json::parse(chord);
  const Case cases[] = {
      {"a number before a chord", {setting132, Json::parse(chord)}, {written}},
      {"a text after a chord", {Json::parse(chord), settingText}, {written}},
      {"two around a chord", {settingText, Json::parse(chord), setting132}, {written}},
      {"alone", {setting132}, Json::array()},
      {"none", {Json::parse(chord)}, {written}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json layout = roundTrip(Json{{"data", {{F::kCombinedKeysConfig, c.combined}}}});
    EXPECT_EQ(layout[F::kCombinedKeysConfig], c.written);
    // What it wrote reads back into the same.
    EXPECT_EQ(roundTrip(Json{{"data", layout}}), layout);
  }
}

TEST_F(VMTouchItemChangerTest, ALayoutWithoutSkillLineWritesTheDefaultOne) {
  const Json written = roundTrip(Json::object());
  const Json& lines = written[F::kGlobalConfig][F::kWzryLines];
  EXPECT_EQ(lines["keys"], Json::array({plat::formatD(VMTouchManager::sharedManager()->getCombKey()), "4"}));
  EXPECT_EQ(lines["enable"], 0);  // not the MOBA game
  EXPECT_EQ(lines["style"], 0);
  EXPECT_EQ(lines["size"], 15.0);
  EXPECT_GT(lines["r"].get<double>(), 0.0);
}

TEST_F(VMTouchItemChangerTest, OfItemsOnOneKeyOrTwoTouchpadsTheLaterOneIsWritten) {
  auto click = newItem<VMKeyNormalItem>();
  click->initItem("4");
  auto press = newItem<VMKeyPressItem>();
  press->initItem("4");
  press->setX(42);
  auto firstPad = itemWithTouchID<VMTPadStickItem>("", 10, 20);
  auto secondPad = itemWithTouchID<VMTPadStickItem>("", 30, 40);
  registry->allTouchItem() = {click, firstPad, press, secondPad};

  const Json written = registry->touchItemChangeToData();
  EXPECT_EQ(written[F::kKeysConfig].size(), 1u);
  EXPECT_EQ(written[F::kKeysConfig]["4"]["keyType"], "pressClick");
  EXPECT_EQ(written[F::kKeysConfig]["4"]["pressClick"]["x"], 42.0);
  EXPECT_EQ(written[F::kTouchpadConfig]["normal"]["x"], 30.0);
  EXPECT_EQ(written[F::kTouchpadConfig]["normal"]["y"], 40.0);
  // Writing leaves the items as they were.
  EXPECT_EQ(registry->allTouchItem().size(), 4u);
}

TEST_F(VMTouchItemChangerTest, ADpadIsWrittenOnlyWithItsFourDirections) {
  auto dpad = newItem<VMDpadNormalItem>();
  dpad->initWithTouchID("0");
  registry->allTouchItem() = {dpad};
  const Json four = registry->touchItemChangeToData()[F::kDpadsConfig];
  ASSERT_EQ(four.size(), 1u);
  EXPECT_EQ(four[0]["normal"]["up"], 0);
  EXPECT_EQ(four[0]["normal"]["right"], 3);

  dpad->dpadKeys().erase(3);
  EXPECT_EQ(registry->touchItemChangeToData()[F::kDpadsConfig], Json::array());
}

TEST_F(VMTouchItemChangerTest, ACombinationWaitingForItsKeyIsWrittenBackAndReadAgain) {
  const Json combined = Json::parse(R"([
    {"type": "normal", "normal": {"x": 5, "y": 6, "keys": [], "backpackMode": 0, "needRetouchFPSPoint": 0,
                                  "detail": "the player's"}},
    {"type": "multiClick", "multiClick": {"x": 7, "y": 8, "keys": ["15"], "interval": 100,
                                          "needRetouchFPSPoint": 0, "detail": ""}}])");
  const Json written = roundTrip(Json{{"data", {{F::kCombinedKeysConfig, combined}}}})[F::kCombinedKeysConfig];
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0]["normal"]["keys"], Json::array());
  EXPECT_EQ(written[0]["normal"]["detail"], "the player's");
  EXPECT_EQ(written[1]["multiClick"]["keys"], Json::array({"15"}));
  // And again: nothing of it is lost on the next visit of the editor.
  EXPECT_EQ(roundTrip(Json{{"data", {{F::kCombinedKeysConfig, written}}}})[F::kCombinedKeysConfig], written);
}

TEST_F(VMTouchItemChangerTest, AKeyItemWithoutAKeyIsNotWrittenAndTheLogSaysSo) {
  auto keyless = newItem<VMKeyPressItem>();
  auto keyed = newItem<VMKeyPressItem>();
  keyed->initItem("9");
  registry->allTouchItem() = {keyless, keyed};
  plat::LogCapture log;
  const Json keys = registry->touchItemChangeToData()[F::kKeysConfig];
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_TRUE(keys.contains("9"));
  EXPECT_TRUE(log.contains("has no key and is not written"));
}

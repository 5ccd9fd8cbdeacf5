#include "VMHelper/device/VMConfigParser.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/actions/VMAction.h"
#include "VMHelper/device/VMActionKinds.h"
#include "VMHelper/device/VMDeviceSlots.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Values.h"
#include "sim/HostGame.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimFramedDevice.h"
#include "support/ControllersInRange.h"
#include "support/HostGameTest.h"

using plat::Json;
using Lines = std::vector<std::string>;

namespace {

// Every binding of the device, slot by slot, each action with the properties
// the compiler set: "key 4: VMKeyNormalTouchAction x=300 ...".
Lines bindings(const VMVirturlDevice& device) {
  Lines lines;
  auto list = [&](const std::string& slot, const std::shared_ptr<VMVirturlElement>& element) {
    for (const auto& action : element->actions()) lines.push_back(slot + ": " + action->description());
  };
  for (std::size_t i = 0; i < device.virturlKeys().size(); ++i)
    list("key " + std::to_string(i), device.virturlKeys()[i]);
  for (std::size_t i = 0; i < device.virturlCombineKeys().size(); ++i)
    list("combined " + std::to_string(i), device.virturlCombineKeys()[i]);
  for (std::size_t i = 0; i < device.virturlSticks().size(); ++i)
    list("stick " + std::to_string(i), device.virturlSticks()[i]);
  for (std::size_t i = 0; i < device.virturlMouseWheels().size(); ++i)
    list("wheel " + std::to_string(i), device.virturlMouseWheels()[i]);
  list("mouse", device.virturMouse());
  list("touchpad", device.virturlTouchpad());
  return lines;
}

// Every action a device holds, from every slot and from its list.
std::vector<std::shared_ptr<VMAction>> everyAction(const VMVirturlDevice& device) {
  std::vector<std::shared_ptr<VMAction>> all(device.allAction()->begin(), device.allAction()->end());
  auto add = [&](const VMConfigParser::Slots& slots) {
    for (const auto& slot : slots) all.insert(all.end(), slot->actions().begin(), slot->actions().end());
  };
  add(device.virturlKeys());
  add(device.virturlCombineKeys());
  add(device.virturlSticks());
  add(device.virturlMouseWheels());
  add({device.virturMouse(), device.virturlTouchpad()});
  return all;
}

Json record(Json data) {
  return Json{{"info", {{"name", "t"}, {"type", "1"}, {"kind", "0"}}}, {"data", std::move(data)}};
}

// One layout in both spellings the stores hold: numbers, and decimal texts
// mixed with numbers (as the editor and older files write them). The
// combination serial click reads its interval as a real and truncates it:
// 100.9 shows the truncation, "1e2" the real reading of a text (the integer
// reading of that text stops at the "e" and gives 1).
const Json kNumbers = Json::parse(R"({
  "keysConfig": {
    "4": {"keyType": "normal", "normal": {"down": [{"x": 300, "y": 200}, {"x": 1, "y": 1}], "needRetouchFPSPoint": 1, "backpackMode": 3}},
    "5": {"keyType": "multiClick", "multiClick": {"x": 500.5, "y": 120, "interval": 100, "needRetouchFPSPoint": 0}},
    "6": {"keyType": "twoPoint", "twoPoint": {"down_x": 600, "down_y": 300, "up_x": 700, "up_y": 320,
                                              "needRetouchFPSPoint": 1, "mousePointerSwitch": 0, "stickReset": 1}},
    "7": {"keyType": "pressClick", "pressClick": {"x": 10, "y": 20}},
    "8": {"keyType": "divideClick", "divideClick": {"points": [{"x": 1, "y": 2}], "backpackMode": 2, "needRetouchFPSPoint": 1}},
    "9": {"keyType": "divideMultiClick", "divideMultiClick": {"interval": 80, "points": [{"x": 3, "y": 4}]}},
    "14": {"keyType": "touchreset"}
  },
  "mouseConfig": {"scrollUp": {"keyType": "click", "click": {"x": 40, "y": 50}}},
  "combinedKeysConfig": [
    {"type": "normal", "normal": {"x": 11, "y": 12, "keys": [15, 4], "needRetouchFPSPoint": 0, "backpackMode": 1}},
    {"type": "twoPoint", "twoPoint": {"down_x": 1, "down_y": 2, "up_x": 3, "up_y": 4, "keys": [15, 4], "mousePointerSwitch": 2}},
    {"type": "multiClick", "multiClick": {"x": 5, "y": 6, "interval": 100.9, "keys": [15, 7], "needRetouchFPSPoint": 1}}
  ]
})");
const Json kTexts = Json::parse(R"({
  "keysConfig": {
    "4": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": 200}, {"x": "1", "y": "1"}], "needRetouchFPSPoint": "1", "backpackMode": " 3"}},
    "5": {"keyType": "multiClick", "multiClick": {"x": "500.5", "y": "120.0", "interval": "100", "needRetouchFPSPoint": "0"}},
    "6": {"keyType": "twoPoint", "twoPoint": {"down_x": "600", "down_y": 300, "up_x": "700", "up_y": "320",
                                              "needRetouchFPSPoint": "1", "mousePointerSwitch": "0", "stickReset": "1"}},
    "7": {"keyType": "pressClick", "pressClick": {"x": "10", "y": "20"}},
    "8": {"keyType": "divideClick", "divideClick": {"points": [{"x": 1, "y": 2}], "backpackMode": "2", "needRetouchFPSPoint": "1"}},
    "9": {"keyType": "divideMultiClick", "divideMultiClick": {"interval": "80", "points": [{"x": 3, "y": 4}]}},
    "14": {"keyType": "touchreset"}
  },
  "mouseConfig": {"scrollUp": {"keyType": "click", "click": {"x": "40", "y": "50"}}},
  "combinedKeysConfig": [
    {"type": "normal", "normal": {"x": "11", "y": "12", "keys": ["15", "4"], "needRetouchFPSPoint": "0", "backpackMode": "1"}},
    {"type": "twoPoint", "twoPoint": {"down_x": "1", "down_y": "2", "up_x": "3", "up_y": "4", "keys": [15, "4"], "mousePointerSwitch": "2"}},
    {"type": "multiClick", "multiClick": {"x": "5", "y": "6", "interval": "1e2", "keys": ["15", "7"], "needRetouchFPSPoint": "1"}}
  ]
})");

const Lines kBound = {
    "key 4: VMKeyNormalTouchAction x=300 y=200 retouch=1 backpack=3",
    "key 5: VMKeySerialClickTouchAction x=500.5 y=120 interval=100 retouch=0",
    "key 6: VMKeyTwoPointTouchAction down=600,300 up=700,320 retouch=1 pointer=0 stickReset=1",
    "key 7: VMKeyPressClickAction x=10 y=20",
    R"(key 8: VMKeyMultiplePointTouchAction points=[{"x":1,"y":2}] backpack=2 retouch=1)",
    R"(key 9: VMKeyMultiplePointContinuousTouchAction interval=80 points=[{"x":3,"y":4}])",
    "key 14: VMKeyResetTouchAction",
    "combined 4: VMCombinedNormalTouchAction x=11 y=12 keyId=4 retouch=0 backpack=1",
    "combined 4: VMCombinedTwoPointTouchAction down=1,2 up=3,4 keyId=4 retouch=0 pointer=1 stickReset=0",
    "combined 7: VMCombinedSerialsClickTouchAction x=5 y=6 interval=100 keyId=7 retouch=1",
    "wheel 0: VMWheelClickTouchAction x=40 y=50",
};

// The compiler's own log lines of one compile, without the closing count.
class CompileLog {
 public:
  Lines lines() const {
    Lines out;
    for (const auto& line : capture_.lines())
      if (line.rfind("VMConfigParser: ", 0) == 0 && line.rfind("VMConfigParser: the layout binds ", 0) != 0)
        out.push_back(line.substr(16));
    return out;
  }

 private:
  plat::LogCapture capture_;
};

}  // namespace

class VMConfigParserTest : public WorldTest {
 protected:
  std::shared_ptr<VMVirturlDevice> device = std::make_shared<VMVirturlDevice>();
};

TEST_F(VMConfigParserTest, NumbersAndDecimalTextsMixedBindTheSameActionsAsTheAllNumbersForm) {
  device->updateAction(record(kNumbers), VMGameKind::Touches);
  const Lines fromNumbers = bindings(*device);
  device->updateAction(record(kTexts), VMGameKind::Touches);

  EXPECT_EQ(fromNumbers, kBound);
  EXPECT_EQ(bindings(*device), kBound);
}

TEST_F(VMConfigParserTest, CompilingTwiceLeavesOneSetOfActionsAndEveryOldActionReleasedAndUnbound) {
  device->updateAction(record(kNumbers), VMGameKind::Touches);
  const auto first = everyAction(*device);
  const std::vector<std::shared_ptr<VMAction>> firstList(device->allAction()->begin(), device->allAction()->end());

  device->refreshData();

  ASSERT_EQ(firstList.size(), 11u);  // seven keys, three combination keys, one wheel tap
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](const auto& a) { return a->isReleased(); }));
  const auto second = everyAction(*device);
  EXPECT_TRUE(std::none_of(second.begin(), second.end(),
                           [&](const auto& a) { return std::find(first.begin(), first.end(), a) != first.end(); }));
  EXPECT_EQ(device->allAction()->size(), firstList.size());
  EXPECT_EQ(bindings(*device), kBound);
}

TEST_F(VMConfigParserTest, TheAllActionsListFollowsKeySlotsThenCombinationKeysThenWheelsWhateverTheEntryOrder) {
  device->updateAction(record(Json::parse(R"({
    "mouseConfig": {"scrollDown": {"keyType": "click", "click": {"x": 1, "y": 1}}},
    "combinedKeysConfig": [{"type": "normal", "normal": {"keys": [15, 2]}}],
    "keysConfig": {"130": {"keyType": "pressClick"}, "9": {"keyType": "touchreset"}, "4": {"keyType": "multiClick"}}
  })")),
                       VMGameKind::Touches);

  Lines classes;
  for (const auto& action : *device->allAction()) classes.push_back(action->className());
  EXPECT_EQ(classes, (Lines{"VMKeySerialClickTouchAction", "VMKeyResetTouchAction", "VMKeyPressClickAction",
                            "VMCombinedNormalTouchAction", "VMWheelClickTouchAction"}));
}

// Past the first few dozen actions the list keeps a set of them beside it:
// an action of several slots still stands once, at its first slot.
TEST_F(VMConfigParserTest, InALayoutOfManyActionsEachStandsInTheListOnceAtItsFirstSlot) {
  Json keys = Json::object();
  for (int key = 0; key < 100; ++key)
    keys[std::to_string(key)] = Json{{"keyType", "pressClick"}, {"pressClick", {{"x", key}, {"y", 1}}}};
  const Json dpad = Json::parse(R"({"dpadType": "normal", "normal": {"up": 90, "down": 91, "left": 92, "right": 80,
    "slowModeKeyId": -1, "lockSlowModeKeyId": -1, "runModeKeyId": -1, "lockRunModeKeyId": -1, "autoRunKeyId": -1}})");
  device->updateAction(record(Json{{"keysConfig", keys}, {"dpadsConfig", Json::array({dpad})}}), VMGameKind::Touches);

  Lines classes;
  for (const auto& action : *device->allAction()) classes.push_back(action->className());
  Lines expected(100, "VMKeyPressClickAction");
  expected.insert(expected.begin() + 81, "VMDpadNormalTouchAction");
  EXPECT_EQ(classes, expected);
}

TEST_F(VMConfigParserTest, ACompiledActionHearsTheDeviceAsItsDelegate) {
  device->updateAction(record(kNumbers), VMGameKind::Touches);
  for (const auto& action : *device->allAction()) EXPECT_EQ(action->delegate(), device) << action->className();
}

TEST_F(VMConfigParserTest, TheSettingEntryNamesTheFunctionKeyAndTheEntriesAroundItCompileTheSameEitherWay) {
  const Json around = Json::parse(R"([
    {"type": "normal", "normal": {"keys": [15, 4]}},
    {"type": "setting", "setting": {"funKey": "132"}},
    {"type": "twoPoint", "twoPoint": {"keys": [15, 5]}}
  ])");
  Json without = around;
  without.erase(1);

  device->updateAction(record({{"combinedKeysConfig", without}}), VMGameKind::Touches);
  const Lines withoutSetting = bindings(*device);
  EXPECT_EQ(device->combineFunKey(), -1);
  device->updateAction(record({{"combinedKeysConfig", around}}), VMGameKind::Touches);

  EXPECT_EQ(device->combineFunKey(), 132);
  EXPECT_EQ(bindings(*device), withoutSetting);
}

TEST_F(VMConfigParserTest, ARecordWithoutDataCompilesToNothingAndNeverCallsTheBlock) {
  for (const Json& r :
       {Json::object(), Json{{"info", {{"name", "x"}}}}, Json{{"data", "text"}}, record(Json::object())}) {
    VMConfigParser parser;
    auto list = std::make_shared<VMConfigParser::ActionList>();
    parser.setAllAction(list);
    parser.setVirturlKeys(device->virturlKeys());
    int calls = 0;
    parser.configWithData(r, [&](std::int64_t) { ++calls; });
    EXPECT_TRUE(list->empty()) << r.dump();
    EXPECT_EQ(calls, 0) << r.dump();
    EXPECT_FALSE(parser.getfunkey()) << "the block is kept for the compile only";
  }
}

// The device's lists, handed one by one, share its slot objects: what the
// compiler binds there, the device routes to.
TEST_F(VMConfigParserTest, ACompilerGivenTheDevicesKeyListBindsIntoTheDevicesOwnSlots) {
  VMConfigParser parser;
  auto list = std::make_shared<VMConfigParser::ActionList>();
  parser.setAllAction(list);
  parser.setVirturlKeys(device->virturlKeys());
  parser.configWithData(record(Json{{"keysConfig", {{"7", {{"keyType", "pressClick"}}}}}}), nullptr);

  ASSERT_EQ(list->size(), 1u);
  ASSERT_EQ(device->virturlKeys()[7]->actions().size(), 1u);
  EXPECT_EQ(device->virturlKeys()[7]->actions().front(), list->front());
}

struct SectionCase {
  const char* what;
  const char* data;  // the layout dictionary
  Lines bound;       // bindings(), slot by slot
  Lines log;         // the compiler's skip lines
};

TEST_F(VMConfigParserTest, EntriesBindOrAreSkippedAsTheirKindAndShapeSay) {
  // The view-control mouse of the wheel case, as it describes itself.
  const std::string mouseFps =
      "VMMouseFPSAction switchModeKey=27 switchMode2Key=-1 normal_v=1.5 normal_clickKeyId=25 fps=400,200 "
      "fps_r=100 fps_v=2 fireKeyId=11 fire=0,0 fire_r=0 aimModeKey=-1 aimModeV=0 retouchDelayTime=50 "
      "direction=h speed=20 mode=2 autoRetouchMode=0";
  const std::string touchpadFps =
      "VMTouchpadFPSAction modeSwitchKey=7 mouseClickKey=12 mouse_v=2 fps=400,200 fps_r=80 fps_v=1.5 fireKeyId=-1 "
      "fire=0,0 fire_r=0 aimModeKey=-1 aimModeV=0 retouchDelayTime=20 mode=1 autoRetouchMode=1";
  const auto moba = [](const char* downX, const char* downY, const char* r, const char* centreX, const char* centreY,
                       const char* controller) {
    return std::string("VMKeyMobaTouchAction x_touchDown=") + downX + " y_touchDown=" + downY + " r=" + r +
           " x_rotationCenter=" + centreX + " y_rotationCenter=" + centreY + " controllerId=" + controller;
  };
  const auto moba2 = [](const char* host, const char* slave) {
    return std::string(
               "VMKeyMoba2StickTouchAction x_touchDown=0 y_touchDown=0 r=0 x_rotationCenter=0 "
               "y_rotationCenter=0 host_controller=") +
           host + " slave_controller=" + slave;
  };
  const std::vector<SectionCase> cases = {
      {"fire marks a view control's key and makes nothing, silently; a kind the section does not hold is named",
       R"({"keysConfig": {"4": {"keyType": "fire", "fire": {"x": 1}}, "5": {"keyType": "jump", "jump": {}}}})",
       {},
       {R"(keysConfig "5": "keyType" "jump" is no kind of keysConfig; skipped)"}},
      {"entries of every section that cannot be read are named with their section, key and why",
       R"({"keysConfig": {"4": {"normal": {}}}, "joySticksConfig": {"0": "normal"}, "dpadsConfig": [3],
           "mouseConfig": {"mouseXY": {"specialMouse": {"specialMode": "trackball"}}, "scrollUp": {"keyType": "hold"},
                           "scrollDown": []},
           "touchpadConfig": {"mode": 3},
           "combinedKeysConfig": [{"type": "hold", "hold": {"keys": [15, 4]}}, "setting"]})",
       {},
       {R"(keysConfig "4": "keyType" is missing or no text; skipped)",
        R"(joySticksConfig "0" is no dictionary; skipped)", R"(dpadsConfig 0 is no dictionary; skipped)",
        R"(mouseConfig "mouseXY": "specialMode" "trackball" is no kind of mouseConfig; skipped)",
        R"(mouseConfig "scrollUp": "keyType" "hold" is no kind of mouseConfig; skipped)",
        R"(mouseConfig "scrollDown" is no dictionary; skipped)",
        R"(touchpadConfig: "mode" is missing or no text; skipped)",
        R"(combinedKeysConfig 0: "type" "hold" is no kind of combinedKeysConfig; skipped)",
        R"(combinedKeysConfig 1 is no dictionary; skipped)"}},
      {"native keys sit in their key's slot; a key pair reads its list of two, a dictionary as no keys",
       R"({"keysConfig": {"4": {"keyType": "mfi", "mfi": {"mfikey": "3"}}, "5": {"keyType": "gs", "gs": {"gskey": 11}},
                          "6": {"keyType": "gsCombineKey", "gsCombineKey": [4, "9"]},
                          "7": {"keyType": "gsCombineKey", "gsCombineKey": {"a": 1}},
                          "8": {"keyType": "gsCombineKey", "gsCombineKey": "4,9"}}})",
       {"key 4: VMKeyMFIAction mfiKeyId=3", "key 5: VMKeyGSAction gsKeyId=11",
        "key 6: VMKeyGSCombineKeyFun gskey1=4 gskey2=9", "key 7: VMKeyGSCombineKeyFun gskey1=0 gskey2=0"},
       {R"(keysConfig "8": the parameters of "gsCombineKey" are no dictionary; skipped)"}},
      {"MOBA keys sit in their key's slot, then in the slots of the controllers that steer them; the two-input "
       "key takes no mouse, the scan key sticks only, and codes past the touchpad bind the key only",
       R"({"keysConfig": {
             "4": {"keyType": "moba", "moba": {"x_touchDown": 700, "y_touchDown": "300", "r": 90,
                                               "x_rotationCenter": 600, "y_rotationCenter": 250, "controller": "3"}},
             "5": {"keyType": "moba", "moba": {"controller": 2}},
             "6": {"keyType": "moba", "moba": {"controller": "4"}},
             "7": {"keyType": "moba2controller", "moba2controller": {"host_controller": "0", "slave_controller": "0"}},
             "8": {"keyType": "moba2controller", "moba2controller": {"host_controller": 3, "slave_controller": "2"}},
             "9": {"keyType": "smobaMap", "smobaMap": {"x": 80, "y": 90, "v": "1.5", "controller": "1"}},
             "10": {"keyType": "smobaScan", "smobaScan": {"x": 400, "y": 200, "r": 100, "controller": "2"}},
             "11": {"keyType": "smobaScan", "smobaScan": {"controller": 0}},
             "12": {"keyType": "moba", "moba": {"controller": -1}}}})",
       {"key 4: " + moba("700", "300", "90", "600", "250", "3"), "key 5: " + moba("0", "0", "0", "0", "0", "2"),
        "key 6: " + moba("0", "0", "0", "0", "0", "4"), "key 7: " + moba2("0", "0"), "key 8: " + moba2("3", "2"),
        "key 9: VMKeySmobamapTouchAction x=80 y=90 v=1.5 controllerId=1",
        "key 10: VMKeySmobaScanTouchAction x=400 y=200 r=100", "key 11: VMKeySmobaScanTouchAction x=0 y=0 r=0",
        "key 12: " + moba("0", "0", "0", "0", "0", "-1"), "stick 0: " + moba2("0", "0"), "stick 0: " + moba2("0", "0"),
        "stick 0: VMKeySmobaScanTouchAction x=0 y=0 r=0",
        "stick 1: VMKeySmobamapTouchAction x=80 y=90 v=1.5 controllerId=1",
        "mouse: " + moba("0", "0", "0", "0", "0", "2"), "touchpad: " + moba("700", "300", "90", "600", "250", "3"),
        "touchpad: " + moba2("3", "2")},
       {R"(keysConfig "12": "controller" -1 is no controller; only the key is bound)"}},
      {"a recorded gesture binds its tracks; what is no step is left out with a note",
       R"({"keysConfig": {"5": {"keyType": "touchRecord", "touchRecord": {"touches": [[{"type": 0}, 3, {"type": 2}]]}}}})",
       {"key 5: VMKeyRecordTouchAction tracks=1 steps=2"},
       {R"(keysConfig "5": "touches" track 0 step 1 is no step; skipped)"}},
      {"a normal key takes the first point of down only; without down it touches (0, 0)",
       R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 7, "y": 8}, {"x": 9, "y": 9}, {"x": 1, "y": 1}]}},
                          "5": {"keyType": "normal", "normal": {}}}})",
       {"key 4: VMKeyNormalTouchAction x=7 y=8 retouch=0 backpack=0",
        "key 5: VMKeyNormalTouchAction x=0 y=0 retouch=0 backpack=0"},
       {}},
      {"a normal key whose down holds no point is skipped",
       R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": []}}, "5": {"keyType": "normal", "normal": {"down": "x"}}}})",
       {},
       {R"(keysConfig "4": "down" holds no point; skipped)", R"(keysConfig "5": "down" holds no point; skipped)"}},
      {"key ids outside 0..176 and entries of the wrong shape are skipped, the others still bind",
       R"({"keysConfig": {"177": {"keyType": "touchreset"}, "-1": {"keyType": "touchreset"},
                          "4": "normal", "5": {"keyType": "pressClick", "pressClick": [1, 2]}, "176": {"keyType": "touchreset"}}})",
       {"key 176: VMKeyResetTouchAction"},
       {R"(keysConfig "177" is no key id 0..176; skipped)", R"(keysConfig "-1" is no key id 0..176; skipped)",
        R"(keysConfig "4" is no dictionary; skipped)",
        R"(keysConfig "5": the parameters of "pressClick" are no dictionary; skipped)"}},
      {"two combination entries for one key sit in its slot in array order",
       R"({"combinedKeysConfig": [{"type": "twoPoint", "twoPoint": {"keys": ["15", "4"]}},
                                  {"type": "normal", "normal": {"keys": ["15", "4"], "x": 1}}]})",
       {"combined 4: VMCombinedTwoPointTouchAction down=0,0 up=0,0 keyId=4 retouch=0 pointer=0 stickReset=0",
        "combined 4: VMCombinedNormalTouchAction x=1 y=0 keyId=4 retouch=0 backpack=0"},
       {}},
      {"a combination entry without a second key, or with no key, is skipped",
       R"({"combinedKeysConfig": [{"type": "normal", "normal": {"keys": [15]}}, {"type": "normal", "normal": {"keys": [15, "-1"]}},
                                  {"type": "normal", "normal": {}}, {"type": "multiClick", "multiClick": {"keys": [15, 177]}}]})",
       {},
       {R"(combinedKeysConfig 0: "keys" names no key id 0..176 after the function key; skipped)",
        R"(combinedKeysConfig 1: "keys" names no key id 0..176 after the function key; skipped)",
        R"(combinedKeysConfig 2: "keys" names no key id 0..176 after the function key; skipped)",
        R"(combinedKeysConfig 3: "keys" names no key id 0..176 after the function key; skipped)"}},
      {"a swipe combination sits in the slot of its second key",
       R"({"combinedKeysConfig": [{"type": "swipeMode", "swipeMode": {"keys": [15, 7], "start_x": 10, "start_y": "20",
                                                                      "speed": 30, "angle": 45, "length": 60}}]})",
       {"combined 7: VMCombinedSwipeTouchAction start=10,20 speed=30 angle=45 length=60 keyId=7"},
       {}},
      {"a combination section that is no array binds nothing",
       R"({"combinedKeysConfig": {"type": "normal"}})",
       {},
       {"combinedKeysConfig is no array; skipped"}},
      {"a view-control mouse with wheel scrolling sits in both wheel slots before the wheel taps, then in the "
       "mouse slot and its keys' slots",
       R"({"mouseConfig": {"mouseXY": {"switchModeKey": 27, "switchMode2Key": "-1",
                                       "normalMouse": {"v": 1.5, "clickKeyId": 25},
                                       "specialMouse": {"specialMode": "fps", "fps": {"x": 400, "y": 200, "r": 100,
                                         "v": 2, "fireKeyId": "11", "aimModeKey": "-1", "retouchDelayTime": 50,
                                         "scrollMode": {"direction": "h", "speed": 20}, "mode": "2"}}},
                           "scrollUp": {"keyType": "click", "click": {"x": 3, "y": 4}},
                           "scrollDown": {"keyType": "roll", "roll": {}}}})",
       {"key 11: " + mouseFps, "key 25: " + mouseFps, "key 27: " + mouseFps, "wheel 0: " + mouseFps,
        "wheel 0: VMWheelClickTouchAction x=3 y=4", "wheel 1: " + mouseFps, "mouse: " + mouseFps},
       {R"(mouseConfig "scrollDown": "keyType" "roll" is no kind of mouseConfig; skipped)"}},
      {"a view-control mouse without wheel scrolling sits in no wheel slot",
       R"({"mouseConfig": {"mouseXY": {"switchModeKey": "-1", "switchMode2Key": "-1",
                                       "normalMouse": {"clickKeyId": 25},
                                       "specialMouse": {"specialMode": "fps", "fps": {"fireKeyId": "-1",
                                         "aimModeKey": "-1"}}}}})",
       {"key 25: VMMouseFPSAction switchModeKey=-1 switchMode2Key=-1 normal_v=0 normal_clickKeyId=25 fps=0,0 "
        "fps_r=0 fps_v=0 fireKeyId=-1 fire=0,0 fire_r=0 aimModeKey=-1 aimModeV=0 retouchDelayTime=0 direction= "
        "speed=0 mode=0 autoRetouchMode=0",
        "mouse: VMMouseFPSAction switchModeKey=-1 switchMode2Key=-1 normal_v=0 normal_clickKeyId=25 fps=0,0 "
        "fps_r=0 fps_v=0 fireKeyId=-1 fire=0,0 fire_r=0 aimModeKey=-1 aimModeV=0 retouchDelayTime=0 direction= "
        "speed=0 mode=0 autoRetouchMode=0"},
       {}},
      {"a free-look key sits in its key's slot and in its controller's; a controller of no kind binds the key only",
       R"({"keysConfig": {"5": {"keyType": "fpsView", "fpsView": {"x": 300, "y": "150", "v": 10, "r": 20,
                                "mode": 1, "controller": "1"}},
                          "6": {"keyType": "fpsView", "fpsView": {"controller": 2}},
                          "7": {"keyType": "fpsView", "fpsView": {"controller": 3}},
                          "8": {"keyType": "fpsView", "fpsView": {"controller": 9}}}})",
       {"key 5: VMKeyFpsViewTouchAction x=300 y=150 v=10 r=20 mode=1 controller=1",
        "key 6: VMKeyFpsViewTouchAction x=0 y=0 v=0 r=0 mode=0 controller=2",
        "key 7: VMKeyFpsViewTouchAction x=0 y=0 v=0 r=0 mode=0 controller=3",
        "key 8: VMKeyFpsViewTouchAction x=0 y=0 v=0 r=0 mode=0 controller=9",
        "stick 1: VMKeyFpsViewTouchAction x=300 y=150 v=10 r=20 mode=1 controller=1",
        "mouse: VMKeyFpsViewTouchAction x=0 y=0 v=0 r=0 mode=0 controller=2",
        "touchpad: VMKeyFpsViewTouchAction x=0 y=0 v=0 r=0 mode=0 controller=3"},
       {R"(keysConfig "8": "controller" 9 is no stick, mouse or touchpad; only the key is bound)"}},
      {"a native mouse sits in the mouse slot and its switch and click keys' slots, whatever switchMode2Key says",
       R"({"mouseConfig": {"mouseXY": {"switchModeKey": 27, "switchMode2Key": 30,
             "normalMouse": {"v": 1.5, "clickKeyId": "25"},
             "specialMouse": {"specialMode": "gs", "gs": {"v": 2, "stickId": 1}, "mfi": {"v": 9}}}}})",
       {"key 25: VMMouseGSAction switchModeKey=27 normal_v=1.5 normal_clickKeyId=25 gs_v=2 stickId=1",
        "key 27: VMMouseGSAction switchModeKey=27 normal_v=1.5 normal_clickKeyId=25 gs_v=2 stickId=1",
        "mouse: VMMouseGSAction switchModeKey=27 normal_v=1.5 normal_clickKeyId=25 gs_v=2 stickId=1"},
       {}},
      {"a wheel swipe fills its wheel slot",
       R"({"mouseConfig": {"scrollDown": {"keyType": "swipeMode", "swipeMode": {"start_x": 1, "start_y": 2, "angle": 90,
                                                                                "speed": 3, "length": 4}}}})",
       {"wheel 1: VMWheelSwipeTouchAction start=1,2 speed=3 angle=90 length=4"},
       {}},
      {"the skill line sits in its key's combination slot, the touchpad slot and the right stick's; its switch "
       "reads texts by the text rule",
       R"({"globalConfig": {"wzryLines": {"enable": "YES", "r": 150, "size": "10", "style": "0", "keys": ["15", "23"]}}})",
       {"combined 23: VMSmobaSkillLineAction enable=1 r=150 size=10 style=0 key=23",
        "stick 1: VMSmobaSkillLineAction enable=1 r=150 size=10 style=0 key=23",
        "touchpad: VMSmobaSkillLineAction enable=1 r=150 size=10 style=0 key=23"},
       {}},
      {"a skill line switched off binds alike; without a key it follows the stick and the touchpad only",
       R"({"globalConfig": {"wzryLines": {"enable": 0, "r": 100, "size": 20, "style": 1, "keys": [15]}}})",
       {"stick 1: VMSmobaSkillLineAction enable=0 r=100 size=20 style=1 key=-1",
        "touchpad: VMSmobaSkillLineAction enable=0 r=100 size=20 style=1 key=-1"},
       {R"(globalConfig "wzryLines": "keys" names no key id 0..176 after the function key; the key is not bound)"}},
      {"a view-control touchpad sits in its keys' slots and in the touchpad slot; unset fire and aim keys bind "
       "nothing; its retouch delay reads as a whole number",
       R"({"touchpadConfig": {"mode": "fps", "fps": {"x": 400, "y": 200, "r": 80, "v": 1.5, "mouse_v": 2,
             "modeSwitchKey": 7, "mouseClickKey": "12", "fireKeyId": "-1", "aimModeKey": -1,
             "retouchDelayTime": 20.5, "mode": "1", "autoRetouchMode": 1}}})",
       {"key 7: " + touchpadFps, "key 12: " + touchpadFps, "touchpad: " + touchpadFps},
       {}},
      {"a stick sits in the slot of its section key and in its modifier keys' slots; runFactor is the layout's plus 1",
       R"({"joySticksConfig": {
             "1": {"joyStickType": "normal", "normal": {"x": 150, "y": "260", "r": 60, "slowModeKeyId": "-1",
                   "lockSlowModeKeyId": "-1", "slowFactor": 0.5, "runModeKeyId": "-1", "lockRunModeKeyId": "-1",
                   "autoRunKeyId": "-1", "runFactor": "1.0"}},
             "0": {"joyStickType": "normal", "normal": {"slowModeKeyId": 12, "lockSlowModeKeyId": "-1",
                   "runModeKeyId": "12", "lockRunModeKeyId": "-1", "autoRunKeyId": "-1"}}}})",
       {"key 12: VMStickNormalTouchAction x=0 y=0 r=0 slowModeKeyId=12 lockSlowModeKeyId=-1 slowFactor=0 "
        "runModeKeyId=12 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 12: VMStickNormalTouchAction x=0 y=0 r=0 slowModeKeyId=12 lockSlowModeKeyId=-1 slowFactor=0 "
        "runModeKeyId=12 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "stick 0: VMStickNormalTouchAction x=0 y=0 r=0 slowModeKeyId=12 lockSlowModeKeyId=-1 slowFactor=0 "
        "runModeKeyId=12 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "stick 1: VMStickNormalTouchAction x=150 y=260 r=60 slowModeKeyId=-1 lockSlowModeKeyId=-1 slowFactor=0.5 "
        "runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=2"},
       {}},
      {"a view-control stick sits in its fire and aim keys' slots; its re-touch delay may be a text",
       R"({"joySticksConfig": {"1": {"joyStickType": "fps", "fps": {"x": 600, "y": 180, "r": 40, "v": 10,
             "fireKeyId": 11, "fire_x": 720, "fire_y": 280, "fire_r": 30, "aimModeKey": "-1", "aimModeV": 0.5,
             "retouchDelayTime": "200", "mode": 2, "autoRetouchMode": 1}}}})",
       {"key 11: VMStickFpsTouchAction x=600 y=180 r=40 fireKeyId=11 fire=720,280 fire_r=30 v=10 aimModeKey=-1 "
        "aimModeV=0.5 retouchDelayTime=200 mode=2 autoRetouchMode=1",
        "stick 1: VMStickFpsTouchAction x=600 y=180 r=40 fireKeyId=11 fire=720,280 fire_r=30 v=10 aimModeKey=-1 "
        "aimModeV=0.5 retouchDelayTime=200 mode=2 autoRetouchMode=1"},
       {}},
      {"d-pads sit in their modifier keys' slots, then their four directions', earlier entries first",
       R"({"dpadsConfig": [
             {"dpadType": "normal", "normal": {"r": 60, "x": 1, "y": 2, "up": 0, "down": 1, "left": 2, "right": 3,
              "slowModeKeyId": 8, "lockSlowModeKeyId": -1, "runModeKeyId": -1, "lockRunModeKeyId": -1,
              "autoRunKeyId": -1}},
             {"dpadType": "normal", "normal": {"r": 30, "up": 0, "down": 1, "left": 2, "right": 3,
              "slowModeKeyId": -1, "lockSlowModeKeyId": -1, "runModeKeyId": -1, "lockRunModeKeyId": -1,
              "autoRunKeyId": -1}}]})",
       {"key 0: VMDpadNormalTouchAction x=1 y=2 r=60 up=0 down=1 left=2 right=3 slowModeKeyId=8 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 0: VMDpadNormalTouchAction x=0 y=0 r=30 up=0 down=1 left=2 right=3 slowModeKeyId=-1 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 1: VMDpadNormalTouchAction x=1 y=2 r=60 up=0 down=1 left=2 right=3 slowModeKeyId=8 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 1: VMDpadNormalTouchAction x=0 y=0 r=30 up=0 down=1 left=2 right=3 slowModeKeyId=-1 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 2: VMDpadNormalTouchAction x=1 y=2 r=60 up=0 down=1 left=2 right=3 slowModeKeyId=8 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 2: VMDpadNormalTouchAction x=0 y=0 r=30 up=0 down=1 left=2 right=3 slowModeKeyId=-1 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 3: VMDpadNormalTouchAction x=1 y=2 r=60 up=0 down=1 left=2 right=3 slowModeKeyId=8 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 3: VMDpadNormalTouchAction x=0 y=0 r=30 up=0 down=1 left=2 right=3 slowModeKeyId=-1 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 8: VMDpadNormalTouchAction x=1 y=2 r=60 up=0 down=1 left=2 right=3 slowModeKeyId=8 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1"},
       {}},
      {"stick ids outside 0..1, kinds outside the tables and keys outside the slots are skipped with a log line",
       R"({"joySticksConfig": {"2": {"joyStickType": "normal", "normal": {}}, "0": {"joyStickType": "spin"},
             "1": {"joyStickType": "gyro", "gyro": {}}},
           "dpadsConfig": [{"dpadType": "normal", "normal": {"up": "-1", "down": 177, "left": 2, "right": 3,
              "slowModeKeyId": 200, "lockSlowModeKeyId": -1, "runModeKeyId": -1, "lockRunModeKeyId": -1,
              "autoRunKeyId": -1}}, {"dpadType": "roll"}]})",
       {"key 2: VMDpadNormalTouchAction x=0 y=0 r=0 up=-1 down=177 left=2 right=3 slowModeKeyId=200 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1",
        "key 3: VMDpadNormalTouchAction x=0 y=0 r=0 up=-1 down=177 left=2 right=3 slowModeKeyId=200 "
        "lockSlowModeKeyId=-1 slowFactor=0 runModeKeyId=-1 lockRunModeKeyId=-1 autoRunKeyId=-1 runFactor=1"},
       {R"(joySticksConfig "2" is no stick id 0..1; skipped)",
        R"(joySticksConfig "0": "joyStickType" "spin" is no kind of joySticksConfig; skipped)",
        R"(joySticksConfig "1": "joyStickType" "gyro" is no kind of joySticksConfig; skipped)",
        R"(dpadsConfig 0: "slowModeKeyId" 200 is no key id 0..176; that key is not bound)",
        R"(dpadsConfig 0: "up" -1 is no key id 0..176; that key is not bound)",
        R"(dpadsConfig 0: "down" 177 is no key id 0..176; that key is not bound)",
        R"(dpadsConfig 1: "dpadType" "roll" is no kind of dpadsConfig; skipped)"}},
      {"a native stick sits in its slow keys' slots and in its section key's stick slot, driving the stick it names; "
       "a native d-pad in its slow keys' and directions' slots",
       R"({"joySticksConfig": {
             "0": {"joyStickType": "mfi", "mfi": {"stickId": 1.9, "v": 2, "slowModeKeyId": 8, "lockSlowModeKeyId": "-1",
                                                  "slowFactor": 0.5}},
             "1": {"joyStickType": "gs", "gs": {"stickId": "0", "v": "1", "slowModeKeyId": -1, "lockSlowModeKeyId": 9}}},
           "dpadsConfig": [{"dpadType": "mfi", "mfi": {"up": 0, "down": 1, "left": 2, "right": 3, "slowModeKeyId": 8,
                                                       "lockSlowModeKeyId": -1, "slowFactor": "0.5", "stickId": 1}}]})",
       {"key 0: VMDpadMFIAction up=0 down=1 left=2 right=3 slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.5",
        "key 1: VMDpadMFIAction up=0 down=1 left=2 right=3 slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.5",
        "key 2: VMDpadMFIAction up=0 down=1 left=2 right=3 slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.5",
        "key 3: VMDpadMFIAction up=0 down=1 left=2 right=3 slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.5",
        "key 8: VMStickMfiAction stickId=1 slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.5 v=2",
        "key 8: VMDpadMFIAction up=0 down=1 left=2 right=3 slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.5",
        "key 9: VMStickGSAction stickId=0 slowModeKeyId=-1 lockSlowModeKeyId=9 slowFactor=0 v=1",
        "stick 0: VMStickMfiAction stickId=1 slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.5 v=2",
        "stick 1: VMStickGSAction stickId=0 slowModeKeyId=-1 lockSlowModeKeyId=9 slowFactor=0 v=1"},
       {}},
      {"a touchpad joystick sits in its mode-switch and click keys' slots and in the touchpad slot",
       R"({"touchpadConfig": {"mode": "normal", "normal": {"x": 1, "y": 2, "r": 3, "mouse_v": 1.5,
             "modeSwitchKey": 7, "mouseClickKey": "12"}}})",
       {"key 7: VMTouchpadNormalAction x=1 y=2 r=3 mouse_v=1.5 modeSwitchKey=7 mouseClickKey=12 "
        "slowModeKeyId=-1 lockSlowModeKeyId=-1 slowFactor=0.10000000149011612 runModeKeyId=-1 lockRunModeKeyId=-1 "
        "runFactor=2",
        "key 12: VMTouchpadNormalAction x=1 y=2 r=3 mouse_v=1.5 modeSwitchKey=7 mouseClickKey=12 "
        "slowModeKeyId=-1 lockSlowModeKeyId=-1 slowFactor=0.10000000149011612 runModeKeyId=-1 lockRunModeKeyId=-1 "
        "runFactor=2",
        "touchpad: VMTouchpadNormalAction x=1 y=2 r=3 mouse_v=1.5 modeSwitchKey=7 mouseClickKey=12 "
        "slowModeKeyId=-1 lockSlowModeKeyId=-1 slowFactor=0.10000000149011612 runModeKeyId=-1 lockRunModeKeyId=-1 "
        "runFactor=2"},
       {}},
      {"a touchpad joystick's slow and run keys sit in their slots beside its own keys",
       R"({"touchpadConfig": {"mode": "normal", "normal": {"x": 1, "y": 2, "r": 3, "mouse_v": 1.5,
             "modeSwitchKey": 14, "mouseClickKey": 12, "slowModeKeyId": "8", "lockSlowModeKeyId": "-1",
             "slowFactor": 0.25, "runModeKeyId": "-1", "lockRunModeKeyId": "9", "runFactor": 1.5}}})",
       {"key 8: VMTouchpadNormalAction x=1 y=2 r=3 mouse_v=1.5 modeSwitchKey=14 mouseClickKey=12 "
        "slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.25 runModeKeyId=-1 lockRunModeKeyId=9 runFactor=2.5",
        "key 9: VMTouchpadNormalAction x=1 y=2 r=3 mouse_v=1.5 modeSwitchKey=14 mouseClickKey=12 "
        "slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.25 runModeKeyId=-1 lockRunModeKeyId=9 runFactor=2.5",
        "key 12: VMTouchpadNormalAction x=1 y=2 r=3 mouse_v=1.5 modeSwitchKey=14 mouseClickKey=12 "
        "slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.25 runModeKeyId=-1 lockRunModeKeyId=9 runFactor=2.5",
        "key 14: VMTouchpadNormalAction x=1 y=2 r=3 mouse_v=1.5 modeSwitchKey=14 mouseClickKey=12 "
        "slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.25 runModeKeyId=-1 lockRunModeKeyId=9 runFactor=2.5",
        "touchpad: VMTouchpadNormalAction x=1 y=2 r=3 mouse_v=1.5 modeSwitchKey=14 mouseClickKey=12 "
        "slowModeKeyId=8 lockSlowModeKeyId=-1 slowFactor=0.25 runModeKeyId=-1 lockRunModeKeyId=9 runFactor=2.5"},
       {}},
      {"a touchpad's mode switch and click keys are always bound: one that names no key is left out and said",
       R"({"touchpadConfig": {"mode": "normal", "normal": {"modeSwitchKey": "-1", "mouseClickKey": 12}}})",
       {"key 12: VMTouchpadNormalAction x=0 y=0 r=0 mouse_v=0 modeSwitchKey=-1 mouseClickKey=12 "
        "slowModeKeyId=-1 lockSlowModeKeyId=-1 slowFactor=0.10000000149011612 runModeKeyId=-1 lockRunModeKeyId=-1 "
        "runFactor=2",
        "touchpad: VMTouchpadNormalAction x=0 y=0 r=0 mouse_v=0 modeSwitchKey=-1 mouseClickKey=12 "
        "slowModeKeyId=-1 lockSlowModeKeyId=-1 slowFactor=0.10000000149011612 runModeKeyId=-1 lockRunModeKeyId=-1 "
        "runFactor=2"},
       {R"(touchpadConfig: "modeSwitchKey" -1 is no key id 0..176; that key is not bound)"}},
      {"sections of the wrong shape are skipped",
       R"({"joySticksConfig": [1], "dpadsConfig": {"0": {}}, "mouseConfig": [1], "touchpadConfig": "fps",
           "globalConfig": 7})",
       {},
       {"joySticksConfig is no dictionary; skipped", "dpadsConfig is no array; skipped",
        "mouseConfig is no dictionary; skipped", "touchpadConfig is no dictionary; skipped",
        "globalConfig is no dictionary; skipped"}},
      {"empty sections, as the editor writes them, say nothing",
       R"({"keysConfig": {}, "joySticksConfig": {}, "mouseConfig": {}, "dpadsConfig": [], "combinedKeysConfig": [],
           "touchpadConfig": {}, "globalConfig": {}})",
       {},
       {}},
      {"a touchpad of a kind outside the format is named",
       R"({"touchpadConfig": {"mode": "swirl"}})",
       {},
       {R"(touchpadConfig: "mode" "swirl" is no kind of touchpadConfig; skipped)"}},
  };
  for (const auto& c : cases) {
    CompileLog log;
    device->updateAction(record(Json::parse(c.data)), VMGameKind::Touches);
    EXPECT_EQ(bindings(*device), c.bound) << c.what;
    EXPECT_EQ(log.lines(), c.log) << c.what;
  }
}

TEST_F(VMConfigParserTest, ALayoutOfManyBrokenEntriesNamesTheFirstTenAndCountsTheRestInOneLine) {
  Json data = Json::parse(R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 1, "y": 2}]}}}})");
  data["combinedKeysConfig"] = Json::array();
  for (int i = 0; i < 10'000; ++i) data["combinedKeysConfig"].push_back(i);
  CompileLog log;
  device->updateAction(record(data), VMGameKind::Touches);

  EXPECT_EQ(bindings(*device), (Lines{"key 4: VMKeyNormalTouchAction x=1 y=2 retouch=0 backpack=0"}));
  const Lines lines = log.lines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.front(), "combinedKeysConfig 0 is no dictionary; skipped");
  EXPECT_EQ(lines[9], "combinedKeysConfig 9 is no dictionary; skipped");
  EXPECT_EQ(lines.back(), "9990 more entries were skipped (10000 in all)");
}

TEST_F(VMConfigParserTest, AProbeCompileAnswersWhetherALayoutBindsAndSaysNothing) {
  CompileLog log;
  EXPECT_TRUE(VMConfigParser::bindsAction(record(Json::parse(R"({"keysConfig": {"4": {"keyType": "normal"}}})")),
                                          VMVirturlDevice::newSlots()));
  EXPECT_FALSE(VMConfigParser::bindsAction(record(Json::parse(R"({"keysConfig": 5, "joySticksConfig": [1]})")),
                                           VMVirturlDevice::newSlots()));
  EXPECT_EQ(log.lines(), Lines{});
}

TEST_F(VMConfigParserTest, AnEntryWithACoordinateBeyondTheFloatRangeIsSkippedWhateverItsKind) {
  const std::vector<SectionCase> cases = {
      {"a number or a text that is infinite as a float skips its entry; its neighbours still bind",
       R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 1e39, "y": 2}]}},
                          "5": {"keyType": "twoPoint", "twoPoint": {"down_x": 1, "up_y": "1e39"}},
                          "6": {"keyType": "pressClick", "pressClick": {"x": "-1e39", "y": "4"}},
                          "7": {"keyType": "multiClick", "multiClick": {"x": 5, "y": 1e300, "interval": "1e39"}},
                          "8": {"keyType": "pressClick", "pressClick": {"x": "3e38", "y": 1}},
                          "9": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": 200}]}}}})",
       {"key 8: VMKeyPressClickAction x=3.0000000054977558e+38 y=1",
        "key 9: VMKeyNormalTouchAction x=300 y=200 retouch=0 backpack=0"},
       {R"(keysConfig "4": "x" is no finite number; skipped)", R"(keysConfig "5": "up_y" is no finite number; skipped)",
        R"(keysConfig "6": "x" is no finite number; skipped)", R"(keysConfig "7": "y" is no finite number; skipped)"}},
      {"combination keys and wheel taps are read the same way",
       R"({"combinedKeysConfig": [{"type": "normal", "normal": {"keys": [15, 4], "x": "1e39"}},
                                  {"type": "twoPoint", "twoPoint": {"keys": [15, 5], "down_y": 1e39}},
                                  {"type": "multiClick", "multiClick": {"keys": [15, 6], "y": "-1e40"}}],
           "mouseConfig": {"scrollUp": {"keyType": "click", "click": {"x": 1e39}},
                           "scrollDown": {"keyType": "click", "click": {"x": 1, "y": 2}}}})",
       {"wheel 1: VMWheelClickTouchAction x=1 y=2"},
       {R"(mouseConfig "scrollUp": "x" is no finite number; skipped)",
        R"(combinedKeysConfig 0: "x" is no finite number; skipped)",
        R"(combinedKeysConfig 1: "down_y" is no finite number; skipped)",
        R"(combinedKeysConfig 2: "y" is no finite number; skipped)"}},
      {"both divided clicks check their points against the float range, whole numbers or not, so a point beyond it "
       "skips the entry",
       R"({"keysConfig": {"8": {"keyType": "divideClick", "divideClick": {"points": [{"x": 3, "y": -1e39}, {"x": 3, "y": 4}]}},
                          "9": {"keyType": "divideMultiClick", "divideMultiClick": {"points": [{"x": 3, "y": 4}, {"x": "1e39", "y": 4}]}}}})",
       {},
       {R"(keysConfig "8": "y" is no finite number; skipped)", R"(keysConfig "9": "x" is no finite number; skipped)"}},
  };
  for (const auto& c : cases) {
    CompileLog log;
    device->updateAction(record(Json::parse(c.data)), VMGameKind::Touches);
    EXPECT_EQ(bindings(*device), c.bound) << c.what;
    EXPECT_EQ(log.lines(), c.log) << c.what;
  }
}

TEST_F(VMConfigParserTest, ADividedClickLeavesOutListElementsThatAreNoPointsAndSaysSo) {
  const std::vector<SectionCase> cases = {
      {"elements that are no dictionaries would touch (0, 0): they are left out, the points around them bind",
       R"({"keysConfig": {"8": {"keyType": "divideClick", "divideClick": {"points": [5, {"x": 1, "y": 2}, "a", null, [3, 4], {"x": 3, "y": 4}]}},
                          "9": {"keyType": "divideMultiClick", "divideMultiClick": {"interval": 80, "points": [{"x": 3, "y": 4}, true]}}}})",
       {R"(key 8: VMKeyMultiplePointTouchAction points=[{"x":1,"y":2},{"x":3,"y":4}] backpack=0 retouch=0)",
        R"(key 9: VMKeyMultiplePointContinuousTouchAction interval=80 points=[{"x":3,"y":4}])"},
       {R"(keysConfig "8": "points" element 0 is no point; skipped)",
        R"(keysConfig "8": "points" element 2 is no point; skipped)",
        R"(keysConfig "8": "points" element 3 is no point; skipped)",
        R"(keysConfig "8": "points" element 4 is no point; skipped)",
        R"(keysConfig "9": "points" element 1 is no point; skipped)"}},
  };
  for (const auto& c : cases) {
    CompileLog log;
    device->updateAction(record(Json::parse(c.data)), VMGameKind::Touches);
    EXPECT_EQ(bindings(*device), c.bound) << c.what;
    EXPECT_EQ(log.lines(), c.log) << c.what;
  }
}

// The divided click touches the whole numbers of its points, the divided
// multi-click the points as they lie: (10.7, "20.2") is (10, 20) for one and
// stays (10.7, "20.2") for the other.
TEST_F(VMConfigParserTest, ADividedClickKeepsTheWholeNumbersOfItsPointsAndADividedMultiClickThePointsAsTheyLie) {
  device->updateAction(record(Json::parse(R"({"keysConfig": {
          "8": {"keyType": "divideClick", "divideClick": {"points": [{"x": 10.7, "y": "20.2"}, {"x": "-3.9", "y": 4}]}},
          "9": {"keyType": "divideMultiClick", "divideMultiClick": {"points": [{"x": 10.7, "y": "20.2"}]}}}})")),
                       VMGameKind::Touches);
  EXPECT_EQ(
      bindings(*device),
      (Lines{R"(key 8: VMKeyMultiplePointTouchAction points=[{"x":10,"y":20},{"x":-3,"y":4}] backpack=0 retouch=0)",
             R"(key 9: VMKeyMultiplePointContinuousTouchAction interval=0 points=[{"x":10.7,"y":"20.2"}])"}));
}

TEST_F(VMConfigParserTest, ADividedClickWithMorePointsThanCanBeDownAtOnceIsSkipped) {
  for (const char* kind : {"divideClick", "divideMultiClick"}) {
    for (const std::size_t count : {VMLayoutEntry::kMaxPoints, VMLayoutEntry::kMaxPoints + 1}) {
      Json points = Json::array();
      for (std::size_t i = 0; i < count; ++i) points.push_back(Json{{"x", i}, {"y", 1}});
      CompileLog log;
      device->updateAction(record(Json{{"keysConfig", {{"8", {{"keyType", kind}, {kind, {{"points", points}}}}}}}}),
                           VMGameKind::Touches);
      const bool fits = count <= VMLayoutEntry::kMaxPoints;
      EXPECT_EQ(device->allAction()->size(), fits ? 1u : 0u) << kind << " " << count;
      EXPECT_EQ(log.lines(),
                fits ? Lines{} : Lines{R"(keysConfig "8": "points" holds 65 points, more than 64; skipped)"})
          << kind << " " << count;
    }
  }
}

// The touchpad gamepad reports offsets unless asked for points; every entry
// that reads points asks once, each time a layout is compiled.
TEST_F(VMConfigParserTest, TheConnectedTouchpadGamepadIsAskedForPointsByATouchpadOfEitherKindAndWhatAimsWithIt) {
  ControllersInRange pads{world};
  const auto dusk = std::static_pointer_cast<sim::SimFramedDevice>(ControllersInRange::makeDevice("VM Dusk"));
  ASSERT_NE(pads.connect(dusk), "");
  world.advance(5);  // past the device-information requests of a new link
  // Everything written to the pad, as hex frames.
  const auto sent = [&] {
    Lines frames;
    for (const auto& w : dusk->writes())
      if (w.characteristic == sim::gatt::kFramedSend) frames.push_back(DataHandle::DHdataToStr(w.data));
    return frames;
  };
  // 67 05: a frame of five bytes; be 01: the touch pad reports points; 2b: the sum.
  const std::string points = "6705be012b";
  const struct {
    const char* data;
    std::size_t requests;
  } cases[] = {
      {R"({"touchpadConfig": {"mode": "normal", "normal": {"modeSwitchKey": 7, "mouseClickKey": 8}}})", 1},
      {R"({"touchpadConfig": {"mode": "fps", "fps": {"modeSwitchKey": 7, "mouseClickKey": 8}}})", 1},
      {R"({"touchpadConfig": {"mode": "swirl"}})", 0},
      {R"({"touchpadConfig": {}})", 0},
      {R"({"globalConfig": {"wzryLines": {"enable": 0, "keys": [15, 23]}}})", 0},
      {R"({"globalConfig": {"wzryLines": {"enable": "yes", "keys": [15, 23]}}})", 1},
      // The map key pans with the touchpad's points without asking for them.
      {R"({"keysConfig": {"4": {"keyType": "moba", "moba": {"controller": 3}},
                          "5": {"keyType": "smobaMap", "smobaMap": {"controller": 3}}}})",
       1},
      {R"({"keysConfig": {"4": {"keyType": "moba2controller", "moba2controller": {"host_controller": 3,
                                                                                   "slave_controller": "3"}}},
           "touchpadConfig": {"mode": "fps", "fps": {"modeSwitchKey": 7, "mouseClickKey": 8}}})",
       3},
  };
  for (const auto& c : cases) {
    dusk->clearWrites();
    device->updateAction(record(Json::parse(c.data)), VMGameKind::Touches);
    world.advance(0.1);  // the writes on their way
    EXPECT_EQ(sent(), Lines(c.requests, points)) << c.data;
  }

  // A trial compile, which only asks whether a layout binds anything, leaves the pad as it is.
  dusk->clearWrites();
  EXPECT_TRUE(VMConfigParser::bindsAction(record(Json::parse(cases[1].data)), VMVirturlDevice::newSlots()));
  world.advance(0.1);
  EXPECT_EQ(sent(), Lines{});
}

// Where two entries bind one slot, the earlier section comes first, then the
// earlier entry of a section, and within one entry the order of its slots.
TEST_F(VMConfigParserTest, ActionsSharingASlotStandInSectionOrderThenEntryOrder) {
  device->updateAction(record(Json::parse(R"({
    "globalConfig": {"wzryLines": {"enable": 1, "keys": [15, 4]}},
    "combinedKeysConfig": [{"type": "twoPoint", "twoPoint": {"keys": [15, 4]}},
                           {"type": "normal", "normal": {"keys": [15, 4]}}],
    "touchpadConfig": {"mode": "normal", "normal": {"modeSwitchKey": 41, "mouseClickKey": 12}},
    "dpadsConfig": [{"dpadType": "mfi", "mfi": {"up": 40, "down": 41, "left": 42, "right": 43,
                                                "slowModeKeyId": -1, "lockSlowModeKeyId": -1}},
                    {"dpadType": "normal", "normal": {"up": 40, "down": 41, "left": 42, "right": 43,
                       "slowModeKeyId": -1, "lockSlowModeKeyId": -1, "runModeKeyId": -1, "lockRunModeKeyId": -1,
                       "autoRunKeyId": -1}}],
    "joySticksConfig": {"0": {"joyStickType": "normal", "normal": {"slowModeKeyId": -1, "lockSlowModeKeyId": -1,
                                "runModeKeyId": 12, "lockRunModeKeyId": -1, "autoRunKeyId": 40}}},
    "keysConfig": {"40": {"keyType": "touchreset"}, "12": {"keyType": "pressClick"}}
  })")),
                       VMGameKind::Touches);

  Lines shared;
  for (const auto& line : bindings(*device)) {
    const std::string slot = line.substr(0, line.find(':'));
    if (slot == "key 12" || slot == "key 40" || slot == "key 41" || slot == "combined 4" || slot == "touchpad")
      shared.push_back(line.substr(0, line.find(' ', slot.size() + 2)));
  }
  EXPECT_EQ(
      shared,
      (Lines{"key 12: VMKeyPressClickAction", "key 12: VMStickNormalTouchAction", "key 12: VMTouchpadNormalAction",
             "key 40: VMKeyResetTouchAction", "key 40: VMStickNormalTouchAction", "key 40: VMDpadMFIAction",
             "key 40: VMDpadNormalTouchAction", "key 41: VMDpadMFIAction", "key 41: VMDpadNormalTouchAction",
             "key 41: VMTouchpadNormalAction", "combined 4: VMCombinedTwoPointTouchAction",
             "combined 4: VMCombinedNormalTouchAction", "combined 4: VMSmobaSkillLineAction",
             "touchpad: VMTouchpadNormalAction", "touchpad: VMSmobaSkillLineAction"}));
}

// The shipped layouts that use every kind of every section: one for touches,
// one for the emulated MFi controller's kinds and one for the GS gamepad's,
// each playing whole in its output mode (the wheel's kinds with the MFi
// controller's mouse, as the touches' mouse view scrolls with the wheel).
struct KindBinding {
  const char* layout;
  const char* section;
  const char* kind;
  Lines slots;  // in slot order
  const char* className;
  std::int64_t permissions;
};

Json exampleLayout(const std::string& name) {
  std::ifstream in(std::string(VM_TESTS_DIR) + "/../examples/" + name);
  return Json::parse(in);
}

TEST_F(VMConfigParserTest, TheAllKindsLayoutsBindEveryKindOfEverySectionToItsSlotsAndClass) {
  const char* touches = "all-kinds.layout.json";
  const char* native = "all-kinds-native.layout.json";
  const char* gs = "all-kinds-gs.layout.json";
  const std::vector<KindBinding> table = {
      {touches, "keysConfig", "normal", {"key 4"}, "VMKeyNormalTouchAction", 1},
      {touches, "keysConfig", "moba", {"key 5", "stick 1"}, "VMKeyMobaTouchAction", 1},
      {touches, "keysConfig", "moba2controller", {"key 6", "stick 0", "stick 1"}, "VMKeyMoba2StickTouchAction", 1},
      {touches, "keysConfig", "swipeMode", {"key 7"}, "VMKeySwipeTouchAction", 1},
      {touches, "keysConfig", "multiClick", {"key 9"}, "VMKeySerialClickTouchAction", 1},
      {touches, "keysConfig", "twoPoint", {"key 10"}, "VMKeyTwoPointTouchAction", 1},
      {touches, "keysConfig", "smobaMap", {"key 12", "stick 0"}, "VMKeySmobamapTouchAction", 1},
      {touches, "keysConfig", "fpsView", {"key 13", "mouse"}, "VMKeyFpsViewTouchAction", 1},
      {touches, "keysConfig", "smobaScan", {"key 14", "stick 1"}, "VMKeySmobaScanTouchAction", 1},
      {touches, "keysConfig", "touchreset", {"key 19"}, "VMKeyResetTouchAction", 1},
      {touches, "keysConfig", "pressClick", {"key 20"}, "VMKeyPressClickAction", 1},
      {touches, "keysConfig", "touchRecord", {"key 21"}, "VMKeyRecordTouchAction", 1},
      {touches, "keysConfig", "divideClick", {"key 22"}, "VMKeyMultiplePointTouchAction", 1},
      {touches, "keysConfig", "divideMultiClick", {"key 24"}, "VMKeyMultiplePointContinuousTouchAction", 1},
      {touches, "keysConfig", "fire", {}, "", 0},
      {touches, "joySticksConfig", "normal", {"key 32", "stick 0"}, "VMStickNormalTouchAction", 1},
      {touches, "joySticksConfig", "fps", {"key 33", "key 34", "stick 1"}, "VMStickFpsTouchAction", 1},
      {touches,
       "dpadsConfig",
       "normal",
       {"key 40", "key 41", "key 42", "key 43", "key 44"},
       "VMDpadNormalTouchAction",
       1},
      {touches,
       "mouseConfig",
       "fps",
       {"key 25", "key 26", "key 27", "key 28", "key 29", "wheel 0", "wheel 1", "mouse"},
       "VMMouseFPSAction",
       1},
      {touches,
       "touchpadConfig",
       "fps",
       {"key 35", "key 36", "key 37", "key 38", "touchpad"},
       "VMTouchpadFPSAction",
       1},
      {touches, "combinedKeysConfig", "setting", {}, "", 0},
      {touches, "combinedKeysConfig", "normal", {"combined 4"}, "VMCombinedNormalTouchAction", 1},
      {touches, "combinedKeysConfig", "twoPoint", {"combined 9"}, "VMCombinedTwoPointTouchAction", 1},
      {touches, "combinedKeysConfig", "multiClick", {"combined 10"}, "VMCombinedSerialsClickTouchAction", 1},
      {touches, "combinedKeysConfig", "swipeMode", {"combined 20"}, "VMCombinedSwipeTouchAction", 1},
      {touches, "globalConfig", "wzryLines", {"combined 23", "stick 1", "touchpad"}, "VMSmobaSkillLineAction", 1},
      {native, "keysConfig", "mfi", {"key 16"}, "VMKeyMFIAction", 1},
      {native, "joySticksConfig", "mfi", {"key 53", "stick 0"}, "VMStickMfiAction", 1},
      {native, "dpadsConfig", "mfi", {"key 49", "key 50", "key 51", "key 52"}, "VMDpadMFIAction", 1},
      {native, "mouseConfig", "mfi", {"key 25", "key 27", "mouse"}, "VMMouseMFIAction", 1},
      {native, "mouseConfig", "click", {"wheel 0"}, "VMWheelClickTouchAction", 1},
      {native, "mouseConfig", "swipeMode", {"wheel 1"}, "VMWheelSwipeTouchAction", 1},
      {native, "touchpadConfig", "normal", {"key 35", "key 36", "touchpad"}, "VMTouchpadNormalAction", 1},
      {gs, "keysConfig", "gs", {"key 17"}, "VMKeyGSAction", 1},
      {gs, "keysConfig", "gsCombineKey", {"key 18"}, "VMKeyGSCombineKeyFun", 1},
      {gs, "joySticksConfig", "gs", {"key 54", "stick 1"}, "VMStickGSAction", 1},
      {gs, "dpadsConfig", "gs", {"key 45", "key 46", "key 47", "key 48"}, "VMDpadGSAction", 1},
      {gs, "mouseConfig", "gs", {"key 25", "key 27", "mouse"}, "VMMouseGSAction", 1},
  };

  // Every kind the compiler knows, and the two that make nothing, stand in
  // the table.
  for (const auto& kind : VMActionKinds::all()) {
    const auto row = std::find_if(table.begin(), table.end(), [&](const KindBinding& b) {
      return std::string(b.section) == VMActionKinds::sectionOf(kind.place) && std::string(b.kind) == kind.name;
    });
    EXPECT_NE(row, table.end()) << VMActionKinds::sectionOf(kind.place) << " " << kind.name;
  }

  // The output mode switches the emulated controllers, never the bindings.
  for (const auto& [layout, mode] : {std::pair{touches, VMGameKind::Touches}, std::pair{touches, VMGameKind::MFI},
                                     std::pair{touches, VMGameKind::GSGamePad}, std::pair{native, VMGameKind::MFI},
                                     std::pair{native, VMGameKind::GSGamePad}, std::pair{gs, VMGameKind::GSGamePad}}) {
    SCOPED_TRACE(std::string(layout) + " in output mode " + std::to_string(static_cast<int>(mode)));
    CompileLog log;
    device->updateAction(exampleLayout(layout), mode);
    Lines bound;
    for (const auto& line : bindings(*device)) bound.push_back(line.substr(0, line.find(' ', line.find(':') + 2)));
    Lines priorities;
    for (const auto& action : *device->allAction())
      priorities.push_back(action->className() + " " + std::to_string(action->permissions()));

    Lines expectedBound;
    Lines expectedPriorities;
    for (const auto& row : table) {
      if (std::string(row.layout) != layout) continue;
      for (const auto& slot : row.slots) expectedBound.push_back(slot + ": " + row.className);
      if (!row.slots.empty())
        expectedPriorities.push_back(std::string(row.className) + " " + std::to_string(row.permissions));
    }
    std::sort(bound.begin(), bound.end());
    std::sort(expectedBound.begin(), expectedBound.end());
    std::sort(priorities.begin(), priorities.end());
    std::sort(expectedPriorities.begin(), expectedPriorities.end());
    EXPECT_EQ(bound, expectedBound);
    EXPECT_EQ(priorities, expectedPriorities);
    EXPECT_EQ(log.lines(), Lines{}) << "every entry binds";
  }
  device->updateAction(exampleLayout(touches), VMGameKind::Touches);
  EXPECT_EQ(device->combineFunKey(), 15);
}

// Every section's actions, the combination keys' and the skill line's
// included, leave with the first compile.
TEST_F(VMConfigParserTest, CompilingTheAllKindsLayoutAgainReleasesEveryActionOfTheFirstAndKeepsNoneOfThem) {
  device->updateAction(exampleLayout("all-kinds.layout.json"), VMGameKind::Touches);
  const auto first = everyAction(*device);
  const std::size_t listed = device->allAction()->size();

  device->refreshData();

  EXPECT_EQ(listed, 24u);
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](const auto& a) { return a->isReleased(); }));
  const auto second = everyAction(*device);
  EXPECT_TRUE(std::none_of(second.begin(), second.end(),
                           [&](const auto& a) { return std::find(first.begin(), first.end(), a) != first.end(); }));
  EXPECT_EQ(device->allAction()->size(), listed);
}

// The library in a host game: a layout handed over as the store would, and
// key events entering where the device SDK delivers them.
class CompiledLayoutTest : public HostGameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::plist::write(world.sandbox() / "Library/Caches/VM_GameBundleID.plist",
                                   Json{{world.bundleIdentifier(), 2}}));
    ASSERT_TRUE(plat::Settings::shared()->write(Json{{"companionPort", 0}}));
    ASSERT_TRUE(game.loadLibrary());
    HostGameTest::SetUp();
    world.runUntilIdle();
  }
  void handOver(const Json& layout) {
    VMDataManager::sharedManager()->updateConfigData()(record(layout), VMGameKind::Touches);
  }
  void key(std::int64_t id, bool pressed) {
    VMGameControllerManager::sharedManager()->delegate()->onVMEvent(keyEvent(id, pressed));
  }
  // Plays "T key ID down|up" steps, T in ms after the layout's wait, and
  // answers the game's events with times counted from there.
  hostgame::Events play(const std::vector<std::tuple<double, std::int64_t, bool>>& steps, double untilMs) {
    world.advance(VMVirturlDevice::kWaitAfterLayout);
    game.clearEvents();
    const double start = static_cast<double>(world.clock().now()) / 1e6;
    auto advanceTo = [&](double ms) {
      const double ahead = start + ms - static_cast<double>(world.clock().now()) / 1e6;
      if (ahead > 0) world.advance(ahead / 1000);
      world.runUntilIdle();
    };
    for (const auto& [ms, id, pressed] : steps) {
      advanceTo(ms);
      key(id, pressed);
    }
    advanceTo(untilMs);
    hostgame::Events events = game.events();
    for (auto& e : events) e.t = std::round((e.t - start) * 1000) / 1000;
    return events;
  }
};

TEST_F(CompiledLayoutTest, ATapKeyOnKeyFourTouchesItsPointFromPressToRelease) {
  using namespace hostgame;
  handOver(
      Json::parse(R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": "200"}]}}}})"));

  EXPECT_EQ(play({{0, 4, true}, {50, 4, false}}, 100),
            (Events{{0, syn, {{1, 300, 200, began}}}, {50, syn, {{1, 300, 200, ended}}}}));
}

// A tool that watches the actions hears each action a compile makes with
// the entry it came from (a keyed entry by its member, a listed one by its
// index), and each output with whether it went anywhere: a tap's touch down
// and up, a touch reset's order.
TEST_F(CompiledLayoutTest, AWatcherHearsEachActionsEntryAndWhetherItsOutputWentAnywhere) {
  class Heard : public VMActionWatcher {
   public:
    void made(const VMAction& action, const Entry& entry) override {
      entries_[&action] =
          std::string(entry.section) + " " + (entry.index ? std::to_string(*entry.index) : std::string(entry.member));
      madeOf.push_back(entries_[&action]);
    }
    void putOut(const VMAction& action, Output output, bool delivered) override {
      static const char* const kOutputs[] = {"touch down", "touch", "MFi", "GS", "order"};
      heard.push_back(entries_[&action] + ": " + kOutputs[static_cast<int>(output)] + (delivered ? "" : " (nowhere)"));
    }
    Lines madeOf;
    Lines heard;

   private:
    std::map<const VMAction*, std::string> entries_;
  } watcher;
  const VMWatchActions watch(watcher);
  handOver(Json::parse(R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 30, "y": 20}]}},
      "6": {"keyType": "touchreset"}},
      "dpadsConfig": [{"dpadType": "normal", "normal": {"x": 150, "y": 250, "r": 60, "up": 7, "down": 8, "left": 9,
        "right": 10, "slowModeKeyId": -1, "lockSlowModeKeyId": -1, "runModeKeyId": -1, "lockRunModeKeyId": -1,
        "autoRunKeyId": -1}}],
      "combinedKeysConfig": [{"type": "normal", "normal": {"x": 1, "y": 2, "keys": ["15", "5"]}}]})"));
  EXPECT_EQ(watcher.madeOf, (Lines{"keysConfig 4", "keysConfig 6", "dpadsConfig 0", "combinedKeysConfig 0"}));

  // The touch reset's order rebuilds the device from the same layout: its
  // compile makes the same entries' actions again.
  play({{0, 4, true}, {50, 4, false}, {100, 6, true}, {150, 6, false}}, 200);
  ASSERT_GE(watcher.heard.size(), 3u);
  EXPECT_EQ(Lines(watcher.heard.begin(), watcher.heard.begin() + 3),
            (Lines{"keysConfig 4: touch down", "keysConfig 4: touch", "keysConfig 6: order"}));
  EXPECT_EQ(watcher.madeOf, (Lines{"keysConfig 4", "keysConfig 6", "dpadsConfig 0", "combinedKeysConfig 0",
                                   "keysConfig 4", "keysConfig 6", "dpadsConfig 0", "combinedKeysConfig 0"}));
}

TEST_F(CompiledLayoutTest, AKeyPressedWithinTheWaitAfterTheLayoutIsDropped) {
  handOver(Json::parse(R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 1, "y": 1}]}}}})"));
  world.advance(0.1);
  key(4, true);
  world.runUntilIdle();
  EXPECT_TRUE(game.events().empty());
}

TEST_F(CompiledLayoutTest, AHeldKeyIsCancelledWhenTheLayoutIsCompiledAgain) {
  using namespace hostgame;
  handOver(Json::parse(R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 30, "y": 20}]}}}})"));
  play({{0, 4, true}}, 10);
  game.clearEvents();

  VMGameControllerManager::sharedManager()->delegate()->didControllerConnected(Json::object());
  world.runUntilIdle();

  ASSERT_EQ(game.events().size(), 1u);
  EXPECT_EQ(game.events()[0].touches, (std::vector<DeliveredTouch>{{1, 30, 20, cancelled}}));
}

TEST_F(CompiledLayoutTest, AWalkingSkillKeyHeldTwiceByOneStickIsCancelledOnceWhereItIsWhenCompiledAgain) {
  using namespace hostgame;
  // Host and slave both stick 0: the action stands in stick slot 0 twice and
  // hears the release once for each place it held.
  handOver(Json::parse(R"({"keysConfig": {"4": {"keyType": "moba2controller", "moba2controller": {
      "x_touchDown": 500, "y_touchDown": 250, "x_rotationCenter": 600, "y_rotationCenter": 250, "r": 100,
      "host_controller": "0", "slave_controller": "0"}}}})"));
  const Events walked = play({{0, 4, true}}, 50);
  ASSERT_GE(walked.size(), 3u) << "down, then walking towards the centre";
  const DeliveredTouch at = walked.back().touches[0];
  EXPECT_GT(at.x, 500);
  game.clearEvents();

  VMGameControllerManager::sharedManager()->delegate()->didControllerConnected(Json::object());
  world.advance(0.1);

  ASSERT_EQ(game.events().size(), 1u);
  EXPECT_EQ(game.events()[0].touches, (std::vector<DeliveredTouch>{{1, at.x, 250, cancelled}}));
  EXPECT_TRUE(game.touchesDown().empty());
}

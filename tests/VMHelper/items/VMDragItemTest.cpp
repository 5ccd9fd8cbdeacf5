#include "VMHelper/items/VMDragItem.h"

#include <memory>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMCombineKeyMultiClickItem.h"
#include "VMHelper/items/VMCombineKeyNormalItem.h"
#include "VMHelper/items/VMCombineKeyTwoPointItem.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMJoyStickFpsItem.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/items/VMKeyDivideClickItem.h"
#include "VMHelper/items/VMKeyDivideMultiClickItem.h"
#include "VMHelper/items/VMKeyFPSViewItem.h"
#include "VMHelper/items/VMKeyFireItem.h"
#include "VMHelper/items/VMKeyMobaItem.h"
#include "VMHelper/items/VMKeyMultiClickItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMKeyPressItem.h"
#include "VMHelper/items/VMKeySmobaMapItem.h"
#include "VMHelper/items/VMKeySwipeItem.h"
#include "VMHelper/items/VMKeyTouchRecordItem.h"
#include "VMHelper/items/VMKeyTwoPointItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMMouseScrollItem.h"
#include "VMHelper/items/VMMouseScrollModeItem.h"
#include "VMHelper/items/VMTPadMouseItem.h"
#include "VMHelper/items/VMTPadStickItem.h"
#include "VMHelper/items/VMToolBarItem.h"
#include "VMHelper/items/VMTouchResetItem.h"
#include "platform/ui/Screen.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

// What plain initialisation gives: "section kind image name r touchID".
std::string identityOf(const VMDragItem& item) {
  char r[32];
  std::snprintf(r, sizeof r, "%g", item.r());
  return item.configType() + " " + item.keyType() + " " + item.image() + " " + item.name() + " " + r + " " +
         item.touchID().value_or("-") + (item.moveEable() ? "" : " fixed");
}

}  // namespace

class VMDragItemTest : public WorldTest {};

TEST_F(VMDragItemTest, KeyTitlesAnswerUnknowOutsideTheKeyTable) {
  const std::vector<std::string> titles = VMTouchManager::titles();
  ASSERT_EQ(titles.size(), 177u);
  EXPECT_EQ(VMDragItem::titleAtIndex(-1), "unknow");
  EXPECT_EQ(VMDragItem::titleAtIndex(176), titles[176]);
  EXPECT_EQ(VMDragItem::titleAtIndex(177), "unknow");
  EXPECT_EQ(VMDragItem::title(Json("-1")), "unknow");
  // Not a number: integer value 0, the first key.
  EXPECT_EQ(VMDragItem::title(Json("abc")), titles[0]);
  EXPECT_EQ(VMDragItem::title(std::string_view("4")), "A");
}

TEST_F(VMDragItemTest, KeysAboveTwentyThreeAreMouseKeys) {
  for (auto [key, mouse] : std::vector<std::pair<const char*, bool>>{
           {"-1", false}, {"0", false}, {"23", false}, {"24", true}, {"176", true}}) {
    EXPECT_EQ(VMDragItem::isMouseKey(Json(key)), mouse) << key;
    EXPECT_EQ(VMDragItem::isMouseKey(std::string_view(key)), mouse) << key;
  }
}

TEST_F(VMDragItemTest, EveryKindStartsFromItsOwnIdentity) {
  const std::vector<std::pair<std::shared_ptr<VMDragItem>, std::string>> rows = {
      {newItem<VMKeyNormalItem>(), "keysConfig normal keynormal ? 20 -"},
      {newItem<VMKeyPressItem>(), "keysConfig pressClick keypressclick ? 20 -"},
      {newItem<VMKeyTwoPointItem>(), "keysConfig twoPoint keytwopointpress ? 20 -"},
      {newItem<VMKeyMultiClickItem>(), "keysConfig multiClick keymulticlick ? 20 -"},
      {newItem<VMKeyDivideClickItem>(), "keysConfig divideClick keydivideclick ? 20 -"},
      {newItem<VMKeyDivideMultiClickItem>(), "keysConfig divideMultiClick keydividemulticlick ? 20 -"},
      {newItem<VMTouchResetItem>(), "keysConfig touchreset keytouchreset ? 20 -"},
      {newItem<VMKeyMobaItem>(), "keysConfig moba keymoba ? 20 -"},
      {newItem<VMKeyFireItem>(), "keysConfig fire keyfire ? 20 -"},
      {newItem<VMKeySmobaMapItem>(), "keysConfig smobaMap keysmoba ? 20 -"},
      {newItem<VMKeyFPSViewItem>(), "keysConfig fpsView keysfpsview ? 20 -"},
      {newItem<VMKeySwipeItem>(), "keysConfig swipeMode keyswipe ? 20 -"},
      {newItem<VMKeyTouchRecordItem>(), "keysConfig touchRecord keytouchrecord ? 20 -"},
      {newItem<VMJoyStickNormalItem>(), "joySticksConfig normal joystickleft  60 -"},
      {newItem<VMJoyStickFpsItem>(), "joySticksConfig fps joystickleft  60 -"},
      {newItem<VMDpadNormalItem>(), "dpadsConfig normal keypending 十字键 60 -"},
      {newItem<VMMouseFPSItem>(), "mouseConfig fps btnmouse 鼠标 20 mouseXY"},
      {newItem<VMMouseScrollItem>(), "mouseConfig click keynormal ? 20 -"},
      {newItem<VMMouseScrollModeItem>(), "mouseConfig swipeMode keyswipe ? 20 -"},
      {newItem<VMTPadStickItem>(), "touchpadConfig normal btntpadstick 摇杆模式 60 touchPad"},
      {newItem<VMTPadMouseItem>(), "touchpadConfig fps btntpadmouse 鼠标模式 60 touchPad"},
      {newItem<VMCombineKeyNormalItem>(), "combinedKeysConfig normal keycom ? 20 -"},
      {newItem<VMCombineKeyTwoPointItem>(), "combinedKeysConfig twoPoint comkeytwopointpress ? 20 -"},
      {newItem<VMCombineKeyMultiClickItem>(), "combinedKeysConfig multiClick comkeymulticlick ? 20 -"},
  };
  for (const auto& [item, identity] : rows) {
    EXPECT_EQ(identityOf(*item), identity) << item->className();
    EXPECT_FALSE(item->keyTypeName().empty()) << item->className();
    EXPECT_EQ(item->detail(), "") << item->className();
  }
}

TEST_F(VMDragItemTest, TheBaseMadeAtAPositionStaysRootInitialised) {
  // The mouse view control has no placement of its own: as a kind-list
  // candidate it only holds a place that its current item takes.
  auto item = itemWithTouchID<VMMouseFPSItem>("mouseXY", 10, 20);
  EXPECT_EQ(identityOf(*item), "    0 - fixed");
  EXPECT_EQ(item->x(), 0);
}

TEST_F(VMDragItemTest, TheToolBarHandleSitsLeftOfAndAboveTheCentreAndNamesTheDeviceKind) {
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{375, 667}));
  VMToolBarItem handle;
  handle.initToolBarItem();
  EXPECT_EQ(handle.x(), 161.5);
  EXPECT_EQ(handle.y(), 87.5);
  EXPECT_EQ(handle.r(), 30);
  EXPECT_EQ(handle.image(), "barhandle");
  EXPECT_EQ(handle.name(), "");

  std::string images;
  for (const char* kind : {"0", "1", "2", "3", "4", "5", "6", ""}) {
    handle.changeImageWithKind(kind);
    images += handle.image() + " ";
  }
  EXPECT_EQ(images,
            "toolbarhandle toolbarbrio toolbarlark1 toolbarnewhandle toolbarfern toolbarwisp toolbarwisp toolbarwisp ");
}

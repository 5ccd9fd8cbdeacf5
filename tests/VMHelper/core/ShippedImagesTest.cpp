// Every picture the touch editor asks the resource bundle for is there and
// has the size its place expects: the face of every item the item model can
// make, read from the item classes themselves, so that a new kind or a
// renamed image fails here rather than showing an empty button; the faces of
// learned items waiting for their place; the tool bar's and the menus' icons;
// the buttons of the announcement dialog and the web pages.
// A picture's size in points is its pixels divided by the main screen's scale.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/editor/items/VMDragItem.h"
#include "VMHelper/editor/items/VMItemKinds.h"
#include "VMHelper/editor/items/VMKeyDivideClickItem.h"
#include "VMHelper/editor/items/VMMouseScrollItem.h"
#include "VMHelper/editor/items/VMToolBarItem.h"
#include "VMHelper/editor/items/VMTwoPointItem.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/ui/Screen.h"
#include "support/WorldTest.h"

namespace {

using F = VMLayoutFormat;

// The images of an item as made for a key at a position, after a plain
// initialisation of its class, and of a two-point item's second point.
void addImagesOf(VMDragItem& item, std::set<std::string>& names) {
  auto add = [&] {
    names.insert(item.image());
    if (auto* twoPoint = dynamic_cast<VMTwoPointItem*>(&item)) names.insert(twoPoint->upPointImage());
  };
  add();
  item.init();
  add();
}

// Every image name an item can be given: each kind the kind list offers,
// made for each key its section knows, the divided click (never offered:
// only read from a layout), the base's default and the tool bar handle for
// every device kind.
std::set<std::string> itemImageNames() {
  std::set<std::string> names;
  const std::vector<std::pair<const char*, std::vector<const char*>>> sections = {
      {F::kKeysConfig, {"4"}},       {F::kCombinedKeysConfig, {"4"}},  {F::kJoySticksConfig, {"0", "1", "2"}},
      {F::kDpadsConfig, {"0", "2"}}, {F::kMouseConfig, {F::kMouseXY}}, {F::kTouchpadConfig, {"touchPad"}},
  };
  std::vector<std::shared_ptr<VMDragItem>> probes;
  for (const auto& [section, keys] : sections)
    for (const char* key : keys) {
      auto probe = std::make_shared<VMDragItem>();
      probe->setConfigType(section);
      probe->setTouchID(std::string(key));
      probes.push_back(probe);
    }
  probes.push_back(itemWithTouchID<VMMouseScrollItem>(F::kScrollUp, 10, 20));
  for (const auto& probe : probes) {
    auto candidates = VMItemKinds::candidatesFor(*probe);
    EXPECT_TRUE(candidates && !candidates->empty()) << probe->configType() << " " << probe->touchIDText();
    if (candidates)
      for (const auto& candidate : *candidates) addImagesOf(*candidate, names);
  }
  addImagesOf(*itemWithTouchID<VMKeyDivideClickItem>("4", 10, 20), names);
  addImagesOf(*newItem<VMDragItem>(), names);
  VMToolBarItem handle;
  handle.initToolBarItem();
  names.insert(handle.image());
  for (const char* kind : {"0", "1", "2", "3", "4", "5"}) {
    handle.changeImageWithKind(kind);
    names.insert(handle.image());
  }
  // A candidate of a kind that only holds a place has no image of its own.
  names.erase("");
  return names;
}

struct ShippedImage {
  std::string name;
  double width, height;  // in points
};

// Each image is in the bundle, decodes, and is that many points wide and high.
void expectShippedAtPointSize(const std::vector<ShippedImage>& table) {
  const double scale = plat::Screen::mainScreen()->scale();
  for (const auto& [name, width, height] : table) {
    const auto image = VMBundle::imageNamed(name);
    ASSERT_NE(image, nullptr) << name << ".png is missing from the bundle or does not decode";
    EXPECT_EQ(image->pixelWidth() / scale, width) << name;
    EXPECT_EQ(image->pixelHeight() / scale, height) << name;
  }
}

}  // namespace

using ShippedImagesTest = WorldTest;

TEST_F(ShippedImagesTest, EveryImageOfTheTouchEditorIsShippedAtItsPointSize) {
  constexpr double kFace = 40, kIcon = 24;
  const std::set<std::string> items = itemImageNames();
  // The gathering reaches every way an item gets its image.
  for (const char* name : {"keypending", "keytwopoint", "comkeytwopoint", "keydivideclick", "joystickright",
                           "joystickfpsright", "btndpadmouse", "btnmouse", "barhandle", "toolbarwisp"})
    EXPECT_TRUE(items.contains(name)) << name;

  std::vector<ShippedImage> table;
  for (const std::string& name : items) table.push_back({name, kFace, kFace});
  for (const char* pending :
       {"keypending", "btnmouse_p", "joystickleft_p", "joystickfpsright_p", "btndpad_p1", "keycom_p", "btntpadstick_p"})
    table.push_back({pending, kFace, kFace});
  table.push_back({"bardelete", kFace, kFace});
  for (const char* icon :
       {"baradd", "barchange2", "barmore", "barclose", "btndpad100", "keynormal100", "pophandle", "popbrio", "poplark1",
        "pophandle2", "pophandle3", "pophandle4", "popsave", "popsetting", "popchange", "popreset", "popinfo"})
    table.push_back({icon, kIcon, kIcon});

  expectShippedAtPointSize(table);
}

TEST_F(ShippedImagesTest, TheAnnouncementDialogsAndTheWebPagesButtonsAreShipped) {
  // The dialog's close button shows its image inset by 15 on each side of 60.
  std::vector<ShippedImage> table = {{"messageclose", 30, 30}};
  for (const char* button : {"webclose", "webgo", "webback", "webre"}) table.push_back({button, 60, 35});
  expectShippedAtPointSize(table);
}

// Every picture the touch editor asks the resource bundle for is there and
// has the size its place expects: the face of every item the item model can
// make, read from the item classes themselves, so that a new kind or a
// renamed image fails here rather than showing an empty button; the faces of
// learned items waiting for their place; the tool bar's, the menus' and the
// screens' top-bar icons; the buttons of the announcement dialog and the web
// pages.
// A drag button is twice its item's radius wide (at least its minimum) and
// draws its image over its whole bounds, so a face smaller than its kind's
// button at the default radius would show blown up and blurred.
// A picture's size in points is its pixels divided by the main screen's scale.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/editor/screens/VMNDragButton.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMItemKinds.h"
#include "VMHelper/items/VMKeyDivideClickItem.h"
#include "VMHelper/items/VMMouseScrollItem.h"
#include "VMHelper/items/VMToolBarItem.h"
#include "VMHelper/items/VMTwoPointItem.h"
#include "platform/ui/Screen.h"
#include "support/WorldTest.h"

namespace {

using F = VMLayoutFormat;

// Image name -> the width in points of the largest button that shows it.
using FaceSizes = std::map<std::string, double>;

double buttonPoints(const VMDragItem& item) { return 2 * std::max(item.r(), VMNDragButton::kMinRadius); }

void addFace(FaceSizes& sizes, const std::string& name, double points) {
  double& size = sizes[name];
  size = std::max(size, points);
}

// The images of an item as made (for a key at a position, or from a plain
// initialisation) at its button's size, and of a two-point item's second
// point; then, for names not seen yet, those after a plain initialisation of
// its class, a step of making the item that the editor never shows (a d-pad
// passes through a key's "keypending" at its own radius).
void addFacesOf(VMDragItem& item, FaceSizes& asMade, FaceSizes& initialised) {
  auto add = [&item](FaceSizes& sizes) {
    addFace(sizes, item.image(), buttonPoints(item));
    if (auto* twoPoint = dynamic_cast<VMTwoPointItem*>(&item))
      addFace(sizes, twoPoint->upPointImage(), buttonPoints(item));
  };
  add(asMade);
  item.init();
  add(initialised);
}

// Every image name an item can be given, at its button's size: each kind the
// kind list offers, made for each key its section knows, the divided click
// (never offered: only read from a layout), the base's default and the tool
// bar handle for every device kind.
FaceSizes itemFaceSizes() {
  FaceSizes asMade, initialised;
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
      for (const auto& candidate : *candidates) addFacesOf(*candidate, asMade, initialised);
  }
  addFacesOf(*itemWithTouchID<VMKeyDivideClickItem>("4", 10, 20), asMade, initialised);
  addFacesOf(*newItem<VMDragItem>(), asMade, initialised);
  VMToolBarItem handle;
  handle.initToolBarItem();
  addFace(asMade, handle.image(), buttonPoints(handle));
  for (const char* kind : {"0", "1", "2", "3", "4", "5"}) {
    handle.changeImageWithKind(kind);
    addFace(asMade, handle.image(), buttonPoints(handle));
  }
  asMade.merge(initialised);  // keeps the size as made where a name has both
  // A candidate of a kind that only holds a place has no image of its own.
  asMade.erase("");
  return asMade;
}

}  // namespace

using ShippedImagesTest = WorldTest;

TEST_F(ShippedImagesTest, EveryImageOfTheTouchEditorIsShippedAtLeastAtItsButtonSize) {
  constexpr double kIcon = 24, kNavigationIcon = 44;
  const FaceSizes items = itemFaceSizes();
  // The gathering reaches every way an item gets its image.
  for (const char* name : {"keypending", "keytwopoint", "comkeytwopoint", "keydivideclick", "joystickright",
                           "joystickfpsright", "btndpadmouse", "btnmouse", "barhandle", "toolbarwisp"})
    EXPECT_TRUE(items.contains(name)) << name;
  // ... and the radius of the controls whose button is larger than a key's.
  for (const char* control : {"joystickleft", "btndpad", "btntpadstick", "barhandle"})
    EXPECT_GT(items.at(control), 2 * VMNDragButton::kMinRadius) << control;

  // name, the least size in points, whether it may be larger
  std::vector<std::tuple<std::string, double, bool>> table;
  for (const auto& [name, points] : items) table.emplace_back(name, points, true);
  // A learned item waiting for its place shows its kind's face, lit.
  for (const auto& [pending, face] : std::vector<std::pair<const char*, const char*>>{
           {"keypending", "keynormal"},
           {"btnmouse_p", "btnmouse"},
           {"joystickleft_p", "joystickleft"},
           {"joystickfpsright_p", "joystickfpsright"},
           {"btndpad_p1", "btndpad"},
           {"keycom_p", "keycom"},
           {"btntpadstick_p", "btntpadstick"},
       })
    table.emplace_back(pending, items.at(face), true);
  // Shown on the handle while a button is dragged over it.
  table.emplace_back("bardelete", items.at("barhandle"), true);
  for (const char* icon :
       {"baradd", "barchange2", "barmore", "barclose", "btndpad100", "keynormal100", "pophandle", "popbrio", "poplark1",
        "pophandle2", "pophandle3", "pophandle4", "popsave", "popsetting", "popchange", "popreset", "popinfo"})
    table.emplace_back(icon, kIcon, false);
  // The back button of the screens and the native-mode page's more button.
  for (const char* icon : {"icons8-left_4", "ntmore"}) table.emplace_back(icon, kNavigationIcon, false);

  const double scale = plat::Screen::mainScreen()->scale();
  for (const auto& [name, points, orLarger] : table) {
    const auto image = VMBundle::imageNamed(name);
    ASSERT_NE(image, nullptr) << name << ".png is missing from the bundle or does not decode";
    const double width = image->pixelWidth() / scale;
    EXPECT_EQ(image->pixelHeight() / scale, width) << name << " is not square";
    if (orLarger)
      EXPECT_GE(width, points) << name << " is drawn smaller than its button and shows blurred";
    else
      EXPECT_EQ(width, points) << name;
  }
}

TEST_F(ShippedImagesTest, TheDialogsTheWebPagesTheLoadScreensAndTheGapButtonsAreShippedAtTheirSize) {
  // name, width and height in points: the dialog's close image fills its
  // button less 15 points on each side of 60; the load screen's cloud
  // button is 30 points square.
  const std::vector<std::tuple<std::string, double, double>> table = {
      {"messageclose", 30, 30},
      {"webclose", 60, 35},
      {"webgo", 60, 35},
      {"webback", 60, 35},
      {"webre", 60, 35},
      {"cloudOK", 30, 30},
      {"cloudClose", 30, 30},
      // The gesture panel's gap buttons, as high as the buttons that show them.
      {"plus100", 30, 30},
      {"minus100", 30, 30}};
  const double scale = plat::Screen::mainScreen()->scale();
  for (const auto& [name, width, height] : table) {
    const auto image = VMBundle::imageNamed(name);
    ASSERT_NE(image, nullptr) << name << ".png is missing from the bundle or does not decode";
    EXPECT_EQ(image->pixelWidth() / scale, width) << name;
    EXPECT_EQ(image->pixelHeight() / scale, height) << name;
  }
}

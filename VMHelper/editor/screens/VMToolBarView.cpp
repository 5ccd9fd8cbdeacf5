#include "VMHelper/editor/screens/VMToolBarView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMGameKind.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/JXButton.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Values.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

const plat::NibClass<VMToolBarView> kVMToolBarViewNib =
    plat::NibClass<VMToolBarView>("VMToolBarView", "UIView")
        .outlet<JXButton>("teachButton", &VMToolBarView::setTeachButton)
        .outlet<plat::Label>("deviceKindLabel", &VMToolBarView::setDeviceKindLabel)
        .outlet<plat::Label>("dataTypeLabel", &VMToolBarView::setDataTypeLabel)
        .action("addTouchButtonClicked:", &VMToolBarView::addTouchButtonClicked)
        .action("changeDeviceKindButtonClicked:", &VMToolBarView::changeDeviceKindButtonClicked)
        .action("teachButtonClicked:", &VMToolBarView::teachButtonClicked)
        .action("changeDataTypeButtonClicked:", &VMToolBarView::changeDataTypeButtonClicked)
        .action("moreButtonClicked:", &VMToolBarView::moreButtonClicked)
        .action("closeButtonClicked:", &VMToolBarView::closeButtonClicked)
        .loadedFromNib(plat::NibRole::FirstObject);

// One row of a tool bar menu: a bundle image, a text of the strings table and
// the fixed index the row sends, which need not be its position.
struct ToolBarMenuRow {
  const char* image;
  const char* title;
  std::int64_t index;
};

const std::vector<ToolBarMenuRow> kToolBarAddRows = {
    {"btndpad100", "十字键", 1},
    {"keynormal100", "其他按键", 2},
};

// The device kinds "0".."5" in index order 1..6: the kind button names them
// short, the switch-device button by their models.
struct ToolBarDeviceRow {
  const char* image;
  const char* shortName;
  const char* modelName;
};
const ToolBarDeviceRow kToolBarDeviceRows[] = {
    {"pophandle", "手柄", "手柄"},           {"popbrio", "brio", "Brio/Brio2"},
    {"poplark1", "单手键盘", "单手键盘-Y4"}, {"pophandle2", "触摸手柄", "触摸手柄-Dusk"},
    {"pophandle3", "Fern", "单手手柄-Fern"}, {"pophandle4", "Wisp", "单手手柄-Wisp"},
};

// "数据另存" comes first yet sends 2: the touch editor numbers settings 1.
const ToolBarMenuRow kToolBarMoreRows[] = {
    {"popsave", "数据另存", 2},
    {"popsetting", "设置", 1},
};
// Only in a game that also has a native output mode.
const ToolBarMenuRow kToolBarNativeModeRow = {"popchange", "切换原生", 3};

// The device kind label's text per kind; the two one-hand pads share one.
const std::pair<const char*, const char*> kToolBarDeviceKindNames[] = {
    {"0", "手柄"}, {"1", "brio"}, {"2", "单手键盘"}, {"3", "触摸手柄"}, {"4", "单手手柄"}, {"5", "单手手柄"},
};

using ToolBarChoice = std::function<void(VMToolBarView& toolBar, VMToolBarViewDelegate& delegate, std::int64_t index)>;

// A fresh menu at the pressed button, in the editor's window. Each row holds
// the tool bar until the menu is gone, and asks it for its delegate only
// when chosen: the editor may have changed or dropped it meanwhile.
void showToolBarMenu(VMToolBarView& toolBar, plat::Control& anchor, const std::vector<ToolBarMenuRow>& rows,
                     plat::PopoverMenuStyle style, const ToolBarChoice& choice) {
  auto held = std::static_pointer_cast<VMToolBarView>(toolBar.shared_from_this());
  std::vector<plat::PopoverMenuItem> items;
  items.reserve(rows.size());
  for (const auto& row : rows)
    items.push_back({VMLocalizedString(row.title), VMBundle::imageNamed(row.image), [held, choice, index = row.index] {
                       if (auto delegate = held->delegate()) choice(*held, *delegate, index);
                     }});
  plat::PopoverMenu::showFromView(anchor.shared_from_this(), std::move(items), {}, style, true,
                                  VMNoStateBarWindow::visibleTouchWindow());
}

// Both device menus send the row's index; only their titles differ.
void showToolBarDeviceMenu(VMToolBarView& toolBar, plat::Control& anchor, const char* ToolBarDeviceRow::*title) {
  std::vector<ToolBarMenuRow> rows;
  std::int64_t index = 1;
  for (const auto& row : kToolBarDeviceRows) rows.push_back({row.image, row.*title, index++});
  showToolBarMenu(toolBar, anchor, rows, plat::PopoverMenuStyle::Light,
                  [](VMToolBarView& bar, VMToolBarViewDelegate& delegate, std::int64_t i) {
                    delegate.toolBarChangeData_index(bar, i);
                  });
}

}  // namespace

VMToolBarView::VMToolBarView(plat::Rect frame) : plat::View(frame, "VMToolBarView") {}

std::shared_ptr<VMToolBarView> VMToolBarView::instanceView() {
  auto loaded =
      std::dynamic_pointer_cast<VMToolBarView>(plat::Nib::firstObjectNamed(VMBundle::pUhAYaMzREMyUfcE(), kNibName));
  // Without its description (logged) the bar is a bare one: no buttons, and
  // nothing the editor calls on it fails.
  return loaded ? loaded : std::make_shared<VMToolBarView>();
}

void VMToolBarView::loadView() {
  for (const auto& label : {deviceKindLabel(), dataTypeLabel()}) {
    if (!label) continue;
    label->layer().setCornerRadius(1.0);
    label->setClipsToBounds(true);
  }
  if (auto button = teachButton()) {
    button->setTitle(VMLocalizedString("切换设备"), plat::ControlStateNormal);
    button->setImage(VMBundle::imageNamed("barchange2"), plat::ControlStateNormal);
  }
  layer().setCornerRadius(2.0);
  setClipsToBounds(true);
}

void VMToolBarView::updateView() {
  const plat::Json& record = VMTouchDataManager::sharedManager()->dataRecord();
  const std::string kind = plat::stringFor(record, "lastKind");
  if (auto label = deviceKindLabel()) {
    // An unknown kind keeps what the label showed.
    for (const auto& [k, name] : kToolBarDeviceKindNames)
      if (kind == k) label->setText(VMLocalizedString(name));
  }
  // The player's own name for the layout: shown as written.
  if (auto label = dataTypeLabel())
    label->setText(kind.empty() ? std::string() : plat::stringFor(plat::valueRefFor(record, kind), "name"));
}

void VMToolBarView::addTouchButtonClicked(plat::Control& sender) {
  showToolBarMenu(*this, sender, kToolBarAddRows, plat::PopoverMenuStyle::Dark,
                  [](VMToolBarView& toolBar, VMToolBarViewDelegate& delegate, std::int64_t index) {
                    delegate.toolBarCreateTouchItem_menuIndex(toolBar, index);
                  });
}

void VMToolBarView::changeDeviceKindButtonClicked(plat::Control& sender) {
  showToolBarDeviceMenu(*this, sender, &ToolBarDeviceRow::shortName);
}

void VMToolBarView::teachButtonClicked(plat::Control& sender) {
  showToolBarDeviceMenu(*this, sender, &ToolBarDeviceRow::modelName);
}

void VMToolBarView::changeDataTypeButtonClicked(plat::Control& sender) {
  (void)sender;
  if (auto d = delegate()) d->toolBarLoadData(*this);
}

void VMToolBarView::moreButtonClicked(plat::Control& sender) {
  std::vector<ToolBarMenuRow> rows(std::begin(kToolBarMoreRows), std::end(kToolBarMoreRows));
  if (VMTouchManager::sharedManager()->gameRealKind() != VMGameKind::Touches) rows.push_back(kToolBarNativeModeRow);
  // The delegate is told which button was pressed; held with the rows.
  auto button = std::dynamic_pointer_cast<plat::Button>(sender.shared_from_this());
  showToolBarMenu(*this, sender, rows, plat::PopoverMenuStyle::Light,
                  [button](VMToolBarView& toolBar, VMToolBarViewDelegate& delegate, std::int64_t index) {
                    if (button) delegate.toolBarView_moreButtonClicked_menuIndex(toolBar, *button, index);
                  });
}

void VMToolBarView::closeButtonClicked(plat::Control& sender) {
  (void)sender;
  plat::NotificationCenter::defaultCenter()->post(VMTouchBluetoothManager::kRequestOpenSettingView);
}

#include "VMHelper/editor/screens/VMTouchViewController.h"

#include <algorithm>
#include <string>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/screens/VMTouchActionListView.h"
#include "VMHelper/items/VMDividePointsItem.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMTIDetail.h"
#include "VMHelper/items/VMToolBarItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/items/VMTwoPointItem.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchItemCreater.h"
#include "VMHelper/online/VMYunConfigManager.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {
void registerTouchEditor(plat::Process& process) {
  process.runtime().registerClass("VMTouchViewController", "UIViewController");
}
const plat::ProcessStartHook kRegisterTouchEditor(registerTouchEditor);

// The device kinds of the tool bar's kind menu, rows 1 to 6.
constexpr const char* kMenuKinds[] = {"0", "1", "2", "3", "4", "5"};

// The two-point kinds show their release point on a button of its own; the
// divided kinds one button per point.
VMTwoPointItem* twoPointOf(VMDragItem& item) { return dynamic_cast<VMTwoPointItem*>(&item); }
VMDividePointsItem* dividedOf(VMDragItem& item) { return dynamic_cast<VMDividePointsItem*>(&item); }
}  // namespace

VMTouchViewController::VMTouchViewController() : VMLandscape<plat::ViewController>("VMTouchViewController") {}

VMTouchViewController::~VMTouchViewController() { plat::NotificationCenter::defaultCenter()->removeObserver(this); }

std::shared_ptr<VMTouchViewController> VMTouchViewController::self() {
  return std::static_pointer_cast<VMTouchViewController>(shared_from_this());
}

void VMTouchViewController::viewDidLoad() {
  const auto root = view();
  root->setBackgroundColor(plat::Color::black().withAlpha(kCoverAlpha));
  allTouchButton_.clear();
  touchManager_ = VMTouchManager::sharedManager();
  touchDataManager_ = VMTouchDataManager::sharedManager();
  touchItemManager_ = VMTouchItemManager::sharedManager();
  touchItemCreater_ = VMTouchItemCreater::sharedManager();

  versionLabel_ = std::make_shared<plat::Label>(plat::Rect::make(0, 0, kVersionWidth, kVersionHeight));
  versionLabel_->setText(plat::format("v: %@", {VMHelperUtils::sharedUtils()->version()}));
  versionLabel_->setFont(plat::Font::systemFontOfSize(kVersionFontSize));
  versionLabel_->setTextColor(plat::Color::whiteColor());
  versionLabel_->setBackgroundColor(plat::Color::black());
  versionLabel_->setTextAlignment(plat::TextAlignment::Center);
  root->addSubview(versionLabel_);

  reloadView();
}

void VMTouchViewController::viewWillDisappear(bool animated) {
  (void)animated;
  closeMenus();
}

void VMTouchViewController::reloadView() {
  closeMenus();
  leaveItemScreens();
  leaveLayoutScreens();
  showActivityIndicator();
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  // From the opening on, events come to the editor: a key held now would
  // never see its release, so the running mapping goes first.
  VMHelper::sharedStore()->releaseTouch([weak] {
    VMTouchDataManager::sharedManager()->loadCurrentData([weak] {
      if (auto editor = std::static_pointer_cast<VMTouchViewController>(weak.lock())) editor->didLoadCurrentData();
    });
  });
}

void VMTouchViewController::didLoadCurrentData() {
  // Closed while the layout loaded: the close has the last word.
  if (touchManager_->touchViewLoadST() == VMEditorLoadState::Closed) return;
  hideActivityIndicator();
  reloadDataAndUpdateView();
  createTapGestureReognizer();
  touchManager_->setTouchViewLoadST(VMEditorLoadState::Loaded);
  touchManager_->setTouchSettingViewDidLoad(true);
  observeNotifications();
  showFirstRunNotice();
}

void VMTouchViewController::observeNotifications() {
  // Every reload passes here: each notification is observed once, however often.
  auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, VMTouchItemCreater::kKeyEvent);
  center->addObserver(self(), &VMTouchViewController::createOrShowTouchItem, VMTouchItemCreater::kKeyEvent);
  center->removeObserver(this, VMTouchItemCreater::kChangeDevice);
  center->addObserver(self(), &VMTouchViewController::changeDevice, VMTouchItemCreater::kChangeDevice);
}

void VMTouchViewController::showFirstRunNotice() {
  if (!touchManager_->alertNotPrompt(kFirstRunFlag)) {
    const std::string kind = touchManager_->getUserSelectedKind().value_or("");
    const char* message = nullptr;
    if (kind == "1" || kind == "2")
      message = kMouseKindsNotice;
    else if (kind == "3")
      message = kTouchPadNotice;
    if (message)
      VMCAlertView::initWithTitle(VMLocalizedString(kNoticeTitle), VMLocalizedString(message),
                                  {VMLocalizedString(kNoticeButton)}, nullptr)
          ->show([](std::int64_t) {});
  }
  // Shown at the first load or never: a player whose first load was with
  // another kind has had no use for it.
  touchManager_->setAlert(kFirstRunFlag, true);
}

void VMTouchViewController::createTapGestureReognizer() {
  if (tapRecognizer_) return;
  tapRecognizer_ = std::make_shared<plat::TapGestureRecognizer>(this, &VMTouchViewController::oneTapGestureRecognizer);
  tapRecognizer_->setDelegate(self());
  view()->addGestureRecognizer(tapRecognizer_);
}

void VMTouchViewController::reloadDataAndUpdateView() {
  touchItemManager_->dataChangeToTouchItem(touchDataManager_->currentDataDict());
  showToolBar();
  showTouchButton();
  discardPendingButton();
  discardAnyButton();
}

void VMTouchViewController::showToolBar() {
  const auto root = view();
  if (!toolBarButton_) {
    auto item = std::make_shared<VMToolBarItem>();
    item->initToolBarItem();
    toolBarButton_ = VMNDragButton::initToolBarButton(item);
    toolBarButton_->setDelegate(self());
    root->addSubview(toolBarButton_);
  }
  if (!toolBarView_) {
    toolBarView_ = VMToolBarView::instanceView();
    const plat::Rect handle = toolBarButton_->frame();
    toolBarView_->setFrame(plat::Rect::make(handle.maxX(), handle.center().y - VMToolBarView::kHeight / 2,
                                            VMToolBarView::kWidth, VMToolBarView::kHeight));
    toolBarView_->loadView();
    toolBarView_->setDelegate(self());
    root->addSubview(toolBarView_);
  }
  toolBarView_->updateView();
  auto item = std::static_pointer_cast<VMToolBarItem>(toolBarButton_->touchItem());
  item->changeImageWithKind(VMTouchManager::sharedManager()->lastDataKind());
  toolBarButton_->setImage(VMBundle::imageNamed(item->image()), plat::ControlStateNormal);
}

void VMTouchViewController::showTouchButton() {
  for (const auto& button : allTouchButton_) button->removeFromSuperview();
  allTouchButton_.clear();
  for (const auto& object : touchItemManager_->allTouchItem()) {
    auto item = std::dynamic_pointer_cast<VMDragItem>(object);
    if (!item) continue;  // the skill line has no point on the screen
    if (auto* divided = dividedOf(*item)) {
      const auto points = static_cast<std::int64_t>(divided->allPoints().size());
      for (std::int64_t index = 0; index < points; ++index)
        addItemButton(VMNDragButton::initWithDivideTouchItem_index(item, index));
    } else if (twoPointOf(*item)) {
      addItemButton(VMNDragButton::initWithTouchItem(item));
      addItemButton(VMNDragButton::initWithSubTouchItem(item));
    } else {
      addItemButton(VMNDragButton::initWithTouchItem(item));
    }
  }
  const auto root = view();
  root->bringSubviewToFront(toolBarView_);
  root->bringSubviewToFront(toolBarButton_);
}

std::shared_ptr<VMNDragButton> VMTouchViewController::addItemButton(std::shared_ptr<VMNDragButton> button) {
  button->setDelegate(self());
  view()->addSubview(button);
  allTouchButton_.push_back(button);
  return button;
}

void VMTouchViewController::forgetButton(const VMNDragButton& button) {
  std::erase_if(allTouchButton_, [&](const auto& b) { return b.get() == &button; });
}

void VMTouchViewController::changeDataAndUpdateViewAt(const std::string& kind) {
  showActivityIndicator();
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  touchDataManager_->loadCurrentDataAtKind(kind, [weak] {
    auto editor = std::static_pointer_cast<VMTouchViewController>(weak.lock());
    if (!editor) return;
    editor->hideActivityIndicator();
    editor->reloadDataAndUpdateView();
  });
}

void VMTouchViewController::showActivityIndicator() {
  const auto root = view();
  if (!activityIndicatorView_) {
    const plat::Point c = root->bounds().center();
    activityIndicatorView_ = std::make_shared<plat::ActivityIndicatorView>(
        plat::Rect::make(c.x - kIndicatorSide / 2, c.y - kIndicatorSide / 2, kIndicatorSide, kIndicatorSide));
    activityIndicatorView_->setColor(plat::Color::whiteColor());
    activityIndicatorView_->setBackgroundColor(plat::Color::black().withAlpha(kIndicatorAlpha));
    activityIndicatorView_->layer().setCornerRadius(kIndicatorCornerRadius);
    activityIndicatorView_->setClipsToBounds(true);
    root->addSubview(activityIndicatorView_);
  }
  activityIndicatorView_->startAnimating();
}

void VMTouchViewController::hideActivityIndicator() {
  if (activityIndicatorView_) activityIndicatorView_->stopAnimating();
}

bool VMTouchViewController::screenOverEditor() const {
  // The load and save-as screens count too: a key learned under them would
  // be stored unseen, and the auto-save it makes, or the blank layout a new
  // kind brings, would shift the own layouts under the delete or overwrite
  // question those screens hold, which names a layout by its place.
  return touchManager_->touchDetailSettingViewLoadST() == VMScreenLoadState::Shown ||
         touchManager_->touchSettingViewLoadST() == VMScreenLoadState::Shown || presentedViewController() != nullptr;
}

plat::Point VMTouchViewController::handleCentre() const { return toolBarButton_->center(); }

void VMTouchViewController::showToast(const char* text) const {
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString(text), kToastSeconds);
}

void VMTouchViewController::openItemDetail(const std::shared_ptr<VMDragItem>& item) {
  auto detail = std::make_shared<VMTIDetail>();
  detail->initWithTouchItem(item);
  auto screen = std::make_shared<VMTouchItemDetailSettingViewController>();
  screen->setDelegate(self());
  screen->setDetailManager(detail);
  presentViewController(screen, true);
}

void VMTouchViewController::detailViewController_backButtonClicked(VMTouchItemDetailSettingViewController& controller,
                                                                   plat::Button& button) {
  (void)controller, (void)button;
  storeItemsAndRebuild();
}

namespace {
bool itemScreenOpen(const VMTouchManager& manager) {
  return manager.touchDetailSettingViewLoadST() == VMScreenLoadState::Shown ||
         manager.touchSettingViewLoadST() == VMScreenLoadState::Shown;
}
}  // namespace

bool VMTouchViewController::storeEditsOfOpenScreens() {
  auto manager = VMTouchManager::sharedManager();
  if (!itemScreenOpen(*manager)) return false;
  VMTouchDataManager::sharedManager()->autoSaveData();
  manager->setTouchDetailSettingViewLoadST(VMScreenLoadState::Closed);
  manager->setTouchSettingViewLoadST(VMScreenLoadState::Closed);
  return true;
}

void VMTouchViewController::leaveItemScreens() {
  auto manager = VMTouchManager::sharedManager();
  if (!itemScreenOpen(*manager)) return;
  // The gesture recorder over an item's screen goes with it, as when the
  // editor closes.
  if (const auto& block = manager->windowWillClosedBlock()) block();
  storeEditsOfOpenScreens();
  closeQuestions();
  if (presentedViewController()) dismissViewControllerAnimated(false);
}

void VMTouchViewController::leaveLayoutScreens() {
  const auto screen = presentedViewController();
  if (!std::dynamic_pointer_cast<VMTDLoadViewController>(screen) &&
      !std::dynamic_pointer_cast<VMTDSaveViewController>(screen))
    return;
  closeQuestions();
  dismissViewControllerAnimated(false);
}

void VMTouchViewController::closeQuestions() {
  // A question over a screen is the screen's own: each blocks the other.
  std::vector<std::shared_ptr<VMCAlertView>> questions;
  if (const auto window = view()->window())
    window->walk([&questions](plat::View& shown) {
      if (auto* question = dynamic_cast<VMCAlertView*>(&shown))
        questions.push_back(std::static_pointer_cast<VMCAlertView>(question->shared_from_this()));
    });
  for (const auto& question : questions) question->close();
}

void VMTouchViewController::closeMenus() {
  const auto window = VMNoStateBarWindow::visibleTouchWindow();
  if (!window) return;
  const auto views = window->subviews();  // a dismissal changes the list
  for (const auto& view : views)
    if (auto menu = std::dynamic_pointer_cast<plat::PopoverMenu>(view); menu && !menu->isDismissing()) menu->dismiss();
}

void VMTouchViewController::storeItemsAndRebuild() {
  // The screen changed the registry's items in place: they become the layout.
  touchDataManager_->autoSaveData();
  reloadDataAndUpdateView();
}

void VMTouchViewController::storeLayout() {
  touchDataManager_->autoSaveData();
  toolBarView_->updateView();
}

// ---- Kind changes and tool bar commands ----

void VMTouchViewController::changeDevice(const plat::Notification& notification) {
  if (screenOverEditor()) return;
  const auto* kind = notification.object.get<std::string>();
  if (!kind) return;
  touchManager_->setUserSelectedKind(*kind);
  changeDataAndUpdateViewAt(*kind);
}

void VMTouchViewController::toolBarCreateTouchItem_menuIndex(VMToolBarView& toolBar, std::int64_t menuIndex) {
  (void)toolBar;
  if (menuIndex == 1) {
    const std::string kind = touchManager_->getUserSelectedKind().value_or("");
    if (kind == "4" || kind == "5") {
      showToast(kOneHandPadToast);
      return;
    }
    // The d-pad comes back through "keyEvent", as a pressed key's item would.
    touchItemCreater_->createDpadItemAndSendNotification(VMTouchManager::sharedManager()->lastDataKind());
  } else if (menuIndex == 2) {
    showOrCreateAnyButton();
  }
}

void VMTouchViewController::toolBarChangeData_index(VMToolBarView& toolBar, std::int64_t index) {
  (void)toolBar;
  if (index < 1 || index > static_cast<std::int64_t>(std::size(kMenuKinds))) return;
  const std::string kind = kMenuKinds[index - 1];
  // Stored first: the load reads the player's choice.
  touchManager_->setUserSelectedKind(kind);
  changeDataAndUpdateViewAt(kind);
}

void VMTouchViewController::toolBarLoadData(VMToolBarView& toolBar) {
  (void)toolBar;
  auto load = std::make_shared<VMTDLoadViewController>();
  load->setDelegate(self());
  presentViewController(load, true);
}

void VMTouchViewController::toolBarView_moreButtonClicked_menuIndex(VMToolBarView& toolBar, plat::Button& moreButton,
                                                                    std::int64_t menuIndex) {
  (void)toolBar, (void)moreButton;
  switch (menuIndex) {
    case 1: {
      auto settings = std::make_shared<VMSettingViewController>();
      settings->setDelegate(self());
      presentViewController(std::make_shared<VMSettingNavigationViewController>(settings), true);
      break;
    }
    case 2: {
      auto save = std::make_shared<VMTDSaveViewController>();
      save->setDelegate(self());
      presentViewController(save, true);
      break;
    }
    case 3:
      if (auto shell = delegate()) shell->touchViewControllerChangeToNative(*this);
      break;
    case 4: {
      // No row of the menu sends it yet.
      showActivityIndicator();
      std::weak_ptr<plat::ViewController> weak = weak_from_this();
      touchDataManager_->uploadUserData(nullptr, [weak](bool uploaded, const std::string& message) {
        auto editor = std::static_pointer_cast<VMTouchViewController>(weak.lock());
        if (!editor) return;
        editor->hideActivityIndicator();
        // The backup keeps its last code and text, as the system's services do.
        const auto cloud = VMYunConfigManager::sharedManager();
        const std::string detail =
            uploaded ? std::string()
                     : plat::format("domain = %ld, error = %@, msg: %@",
                                    {static_cast<long>(cloud->lastPushCode()), cloud->lastPushMessage(), message});
        std::make_shared<plat::AlertView>(VMLocalizedString(uploaded ? "上传成功" : "上传失败"), detail,
                                          std::vector<std::string>{VMLocalizedString("确定")})
            ->show();
      });
      break;
    }
    case 5:
      // No row of the menu sends it yet.
      presentViewController(std::make_shared<VMTouchActionListViewController>(), true);
      break;
    default:
      break;
  }
}

void VMTouchViewController::settingViewController_backButtonClicked(VMSettingViewController& controller,
                                                                    plat::Button& button) {
  (void)controller, (void)button;
  storeItemsAndRebuild();
}

void VMTouchViewController::dataDidReloadInLoadViewController(VMTDLoadViewController& controller) {
  (void)controller;
  reloadDataAndUpdateView();
}

void VMTouchViewController::dataDidSavedAsInSaveViewController(VMTDSaveViewController& controller) {
  (void)controller;
  reloadDataAndUpdateView();
}

void VMTouchViewController::dataDidCoveredInSaveViewController(VMTDSaveViewController& controller) {
  (void)controller;
  reloadDataAndUpdateView();
}

// ---- Dragging and dropping ----

void VMTouchViewController::dragButtonMove(VMNDragButton& button) {
  // Dragging another button gives up the spot or the learned item that waited.
  if (anyButton_ && anyButton_.get() != &button) discardAnyButton();
  if (pendingButton_ && pendingButton_.get() != &button) discardPendingButton();
  if (&button == toolBarButton_.get()) {
    placeToolBarBesideHandle();
    return;
  }
  auto bar = toolBarView_;
  plat::View::animateWithDuration(kAnimationDuration, [bar] { bar->setAlpha(0); });
  // The handle becomes the drop target of deletion.
  toolBarButton_->setImage(VMBundle::imageNamed(kDeleteImage), plat::ControlStateNormal);
}

void VMTouchViewController::showToolBarAgain() {
  auto bar = toolBarView_;
  plat::View::animateWithDuration(kAnimationDuration, [bar] { bar->setAlpha(1); });
  toolBarButton_->setImage(VMBundle::imageNamed(toolBarButton_->touchItem()->image()), plat::ControlStateNormal);
}

void VMTouchViewController::dragButtonCancelMove(VMNDragButton& button) {
  // The tool bar stayed hidden, and took no finger, until the next drag ended.
  showToolBarAgain();
  if (&button == toolBarButton_.get()) placeToolBarBesideHandle();
}

void VMTouchViewController::dragButtonEndMove(VMNDragButton& button) {
  showToolBarAgain();

  const bool isHandle = &button == toolBarButton_.get();
  const bool isPending = pendingButton_ && &button == pendingButton_.get();
  const plat::Point begin = button.moveBeginPoint();
  const plat::Point end = button.moveEndPoint();
  const bool tap = end.x >= begin.x - kTapSlop && end.x <= begin.x + kTapSlop && end.y >= begin.y - kTapSlop &&
                   end.y <= begin.y + kTapSlop;
  if (tap) {
    if (isHandle) return;
    if (button.touchItem()->name() == "?")
      showToast(kPlaceholderToast);
    else if (isPending)
      showToast(kPendingToast);
    else
      openItemDetail(button.touchItem());
    return;
  }

  keepPointOnScreen(button);
  if (isHandle) {
    // Where the bar opens is no part of the layout: nothing is stored.
    button.touchItem()->setX(button.center().x);
    button.touchItem()->setY(button.center().y);
    return;
  }
  // Held while it leaves the screen and the lists.
  const auto dropped = std::static_pointer_cast<VMNDragButton>(button.shared_from_this());
  if (toolBarButton_->frame().contains(end)) {
    removeTouchButton(*dropped);
  } else {
    if (isPending)
      pendingButtonChangeToNewButton(dropped->center(), false);
    else
      writePosition(*dropped);
    showMouseCentreWarningAfterDrop(*dropped->touchItem());
  }
  storeLayout();
}

void VMTouchViewController::keepPointOnScreen(VMNDragButton& button) {
  const plat::Rect screen = view()->bounds();
  const plat::Point c = button.center();
  // The last whole point before the far edges: a touch on the edge itself
  // lies outside the game's window.
  const plat::Point kept{std::clamp(c.x, screen.minX(), screen.maxX() - 1),
                         std::clamp(c.y, screen.minY(), screen.maxY() - 1)};
  if (kept == c) return;
  button.setCenter(kept);
  if (&button == toolBarButton_.get()) placeToolBarBesideHandle();
}

void VMTouchViewController::placeToolBarBesideHandle() {
  // The tool bar goes along with its handle.
  const plat::Rect handle = toolBarButton_->frame();
  const plat::Rect bar = toolBarView_->frame();
  toolBarView_->setFrame(
      plat::Rect::make(handle.maxX(), handle.center().y - bar.size.height / 2, bar.size.width, bar.size.height));
}

void VMTouchViewController::writePosition(VMNDragButton& button) {
  VMDragItem& item = *button.touchItem();
  const plat::Point c = button.center();
  if (button.isSubButton()) {
    if (auto* twoPoint = twoPointOf(item)) {
      twoPoint->setUpX(c.x);
      twoPoint->setUpY(c.y);
    }
  } else if (auto* divided = dividedOf(item)) {
    divided->setXYIndex(static_cast<float>(c.x), static_cast<float>(c.y),
                        static_cast<std::int32_t>(button.divideIndex()));
  } else {
    item.setX(c.x);
    item.setY(c.y);
  }
}

void VMTouchViewController::showMouseCentreWarningAfterDrop(const VMDragItem& item) {
  const VMTouchManager& game = *touchManager_;
  const bool pickupBarGame =
      game.isXMJZ() || game.isCJZC() || game.isQJCJ() || game.isHYXD() || game.isZJZ2() || game.isGRSM() || game.isCF();
  if (!pickupBarGame || game.alertNotPrompt(kMouseCentreFlag) || !dynamic_cast<const VMMouseFPSItem*>(&item)) return;
  VMCAlertView::initWithTitle(VMLocalizedString(kMouseCentreTitle), VMLocalizedString(kMouseCentreMessage),
                              {VMLocalizedString(kNoticeButton), VMLocalizedString(kMouseCentreNotAgain)}, nullptr)
      ->show([](std::int64_t index) {
        if (index == 1) VMTouchManager::sharedManager()->setAlert(kMouseCentreFlag, true);
      });
}

// ---- The background, the placeholder and the pending item ----

void VMTouchViewController::oneTapGestureRecognizer(plat::GestureRecognizer& recognizer) {
  const auto root = view();
  const plat::Point p = recognizer.locationInView(root.get());
  if (anyButton_) {
    moveAnyButton(p);
  } else if (pendingButton_) {
    pendingButtonChangeToNewButton(p, true);
    storeLayout();
  } else {
    createAnyButton(p, p);
  }
}

void VMTouchViewController::showOrCreateAnyButton() {
  const plat::Point c = view()->center();
  if (anyButton_) {
    anyButton_->startFlash();
  } else if (pendingButton_) {
    pendingButtonChangeToNewButton(c, true);
    storeLayout();
  } else {
    createAnyButton(handleCentre(), c);
  }
}

void VMTouchViewController::createAnyButton(plat::Point start, plat::Point destination) {
  auto item = newItem<VMDragItem>();
  item->setX(start.x);
  item->setY(start.y);
  anyButton_ = VMNDragButton::initWithTouchItem(item);
  anyButton_->setDelegate(self());
  view()->addSubview(anyButton_);
  if (destination != start) moveAnyButton(destination);
}

void VMTouchViewController::moveAnyButton(plat::Point destination) {
  auto button = anyButton_;
  auto item = button->touchItem();
  plat::View::animateWithDuration(
      kAnimationDuration, [button, destination] { button->setCenter(destination); },
      [item, destination](bool) {
        item->setX(destination.x);
        item->setY(destination.y);
      });
}

void VMTouchViewController::discardAnyButton() {
  if (!anyButton_) return;
  anyButton_->removeFromSuperview();
  anyButton_.reset();
}

void VMTouchViewController::discardPendingButton() {
  if (!pendingButton_) return;
  pendingButton_->removeFromSuperview();
  pendingButton_.reset();
}

void VMTouchViewController::createOrShowTouchItem(const plat::Notification& notification) {
  if (screenOverEditor()) return;
  // Learned only while this tab is the one shown: a key pressed to bind a
  // row of the native-mode tab would otherwise take the placeholder's spot
  // and be stored in the touch layout unseen.
  if (const auto* tabs = tabBarController(); tabs && tabs->selectedViewController().get() != this) return;
  const auto item = notification.object.object<VMDragItem>();
  if (!item) return;
  if (const Buttons shown = touchButtonListAtTouchItem(item); !shown.empty()) {
    for (const auto& button : shown) button->startFlash();
    return;
  }
  const auto& items = touchItemManager_->allTouchItem();
  if (std::find(items.begin(), items.end(), item) != items.end()) return;
  if (anyButton_) {
    // The key takes the placeholder's spot.
    const plat::Point spot = anyButton_->center();
    item->setX(spot.x);
    item->setY(spot.y);
    joinLayout(item);
    addItemButton(VMNDragButton::initWithTouchItem(item));
    discardAnyButton();
    storeLayout();
    return;
  }
  if (pendingButton_) {
    const VMDragItem& waiting = *pendingButton_->touchItem();
    if (waiting.configType() == item->configType() && waiting.keyType() == item->keyType() &&
        waiting.touchIDText() == item->touchIDText()) {
      pendingButton_->startFlash();
      return;
    }
  }
  createNewPendingButton(item);
}

void VMTouchViewController::createNewPendingButton(const std::shared_ptr<VMDragItem>& item) {
  discardPendingButton();
  const plat::Point c = view()->center();
  item->setX(c.x);
  item->setY(c.y);
  pendingButton_ = VMNDragButton::initWithTouchItem(item);
  pendingButton_->setDelegate(self());
  // It comes out of the handle, so the player sees where learned items start.
  pendingButton_->setCenter(handleCentre());
  pendingButton_->setPendingImage();
  auto button = pendingButton_;
  plat::View::animateWithDuration(kAnimationDuration, [button, c] { button->setCenter(c); });
  view()->addSubview(pendingButton_);
}

void VMTouchViewController::pendingButtonChangeToNewButton(plat::Point point, bool animated) {
  const auto pending = pendingButton_;
  if (!pending) return;
  const auto item = pending->touchItem();
  item->setX(point.x);
  item->setY(point.y);
  joinLayout(item);
  auto button = addItemButton(VMNDragButton::initWithTouchItem(item));
  if (animated) {
    button->setCenter(pending->center());
    plat::View::animateWithDuration(kAnimationDuration, [button, point] { button->setCenter(point); });
  }
  discardPendingButton();
}

void VMTouchViewController::joinLayout(const std::shared_ptr<VMDragItem>& item) {
  touchItemManager_->allTouchItem().push_back(item);
  const auto* dpad = dynamic_cast<const VMDpadNormalItem*>(item.get());
  if (!dpad) return;
  // A d-pad takes over the single keys of its four directions, wherever it
  // is placed: kept, each would tap the game beside the d-pad's move.
  for (const auto& key : touchItemManager_->KeyItemAtDpadKeyArray(dpad->dpadKeys())) {
    for (const auto& button : touchButtonListAtTouchItem(key)) {
      button->removeFromSuperview();
      forgetButton(*button);
    }
    touchItemManager_->removeTouchItem(key);
  }
}

// ---- Deleting ----

void VMTouchViewController::removeTouchButton(VMNDragButton& button) {
  const auto dropped = std::static_pointer_cast<VMNDragButton>(button.shared_from_this());
  if (dropped == anyButton_ || dropped == pendingButton_) {
    removeButtonFromSuperviewWithAnimation(dropped);
    (dropped == anyButton_ ? anyButton_ : pendingButton_).reset();
    return;
  }
  const auto item = dropped->touchItem();
  const auto removeWholeItem = [&] {
    touchItemManager_->removeTouchItem(item);
    for (const auto& shown : touchButtonListAtTouchItem(item)) {
      forgetButton(*shown);
      removeButtonFromSuperviewWithAnimation(shown);
    }
  };
  auto* divided = dividedOf(*item);
  // A divided key of two points is no divided key with one: the whole item goes.
  if (!divided || divided->allPoints().size() < 3) {
    removeWholeItem();
    return;
  }
  const std::int64_t index = dropped->divideIndex();
  for (const auto& shown : touchButtonListAtTouchItem(item))
    if (shown->divideIndex() > index) shown->setDivideIndex(shown->divideIndex() - 1);
  auto& points = divided->allPoints();
  if (index >= 0 && index < static_cast<std::int64_t>(points.size())) points.erase(points.begin() + index);
  forgetButton(*dropped);
  removeButtonFromSuperviewWithAnimation(dropped);
}

VMTouchViewController::Buttons VMTouchViewController::touchButtonListAtTouchItem(
    const std::shared_ptr<VMDragItem>& item) const {
  Buttons found;
  for (const auto& button : allTouchButton_)
    if (button->touchItem() == item) found.push_back(button);
  return found;
}

void VMTouchViewController::removeButtonFromSuperviewWithAnimation(const std::shared_ptr<VMNDragButton>& button) {
  const plat::Point into = handleCentre();
  plat::View::animateWithDuration(
      kAnimationDuration, [button, into] { button->setFrame(plat::Rect::make(into.x, into.y, 0, 0)); },
      [button](bool) { button->removeFromSuperview(); });
}

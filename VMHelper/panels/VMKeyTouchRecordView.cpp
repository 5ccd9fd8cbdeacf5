#include "VMHelper/panels/VMKeyTouchRecordView.h"

#include <algorithm>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyTouchRecordItem.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMTouchDrawView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

namespace {
using Panel = VMKeyTouchRecordView;

const VMPanelClass<Panel> kVMKeyTouchRecordViewPanel(
    VMPanelDescription(Panel::kPanelClass, "VMKeyTouchRecordItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::shorterSide(-44))
        .withBlock(VMPanelBlock::Recorder),
    [](auto& nib) {
      nib.template outlet<plat::Button>(Panel::kRecordButton).template outlet<plat::Label>(Panel::kTipLabel);
      nib.action("recordButtonAction:", [](Panel& panel, plat::Control& sender) { panel.recordButtonAction(sender); });
    });

constexpr plat::Color kGrey = plat::Color::rgb(37, 37, 37);

// How many tracks the recording holds; a recording that is no list holds none.
std::size_t trackCount(const plat::Json& record) { return record.is_array() ? record.size() : 0; }

// A track's start: its first step's "wait", 0 without one.
double trackStart(const plat::Json& track) {
  if (!track.is_array() || track.empty()) return 0;
  return plat::floatFor(track.front(), "wait");
}
}  // namespace

void VMKeyTouchRecordView::reloadView() {
  VMPanelView::reloadView();
  setupRecordView();
  setupRecordTimeIntervalView();
}

void VMKeyTouchRecordView::setupRecordView() {
  const auto item = touchItemAs<VMKeyTouchRecordItem>();
  const bool recorded = item && trackCount(item->touchRecord()) > 0;
  if (auto button = recordButton()) {
    button->setClipsToBounds(true);
    button->layer().setCornerRadius(3);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(kGrey);
    button->setBackgroundColor(kGrey);
    button->setTitle(VMLocalizedString(recorded ? kViewTitle : kStartTitle), plat::ControlStateNormal);
  }
  if (auto tip = tipLabel()) tip->setHidden(!recorded);
}

void VMKeyTouchRecordView::setupRecordTimeIntervalView() {
  for (const auto& view : gapViews_) view->removeFromSuperview();
  gapViews_.clear();
  const auto item = touchItemAs<VMKeyTouchRecordItem>();
  const double s =
      plat::Device::currentDevice()->userInterfaceIdiom() == plat::UserInterfaceIdiom::Pad ? kPadCircle : kPhoneCircle;
  if (!item || trackCount(item->touchRecord()) < 2) return;
  const double y0 = kGapTop + 2 * s;

  auto header = std::make_shared<plat::Label>(plat::Rect::make(8, kGapTop, 200, 21));
  header->setFont(plat::Font::systemFontOfSize(13));
  header->setText(VMLocalizedString(kGapHeader));
  addSubview(header);
  gapViews_.push_back(header);

  double t = 0;
  int k = 1;
  for (const plat::Json& track : item->touchRecord()) {
    const double x = 8 + 2 * s * (k - 1);
    createNLabel(plat::format(VMLocalizedString(kTrackName), {k}), x, y0, s, s);
    if (k >= 2) {
      const double w = trackStart(track);
      createRTIView(plat::format(kGapFormat, {w - t}), k - 2, x - s, y0, s, s);
      t = w;
    }
    ++k;
  }
}

std::shared_ptr<plat::Label> VMKeyTouchRecordView::createNLabel(const std::string& name, double x, double y, double w,
                                                                double h) {
  auto label = std::make_shared<plat::Label>(plat::Rect::make(x, y, w, h));
  label->setText(name);
  label->setTextColor(plat::Color::whiteColor());
  label->setFont(plat::Font::boldSystemFontOfSize(10));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setBackgroundColor(plat::Color::black().withAlpha(0.6));
  label->layer().setCornerRadius(w / 2);
  label->setClipsToBounds(true);
  label->layer().setBorderWidth(1);
  label->layer().setBorderColor(plat::Color::whiteColor().withAlpha(0.6));
  addSubview(label);
  gapViews_.push_back(label);
  return label;
}

void VMKeyTouchRecordView::createRTIView(const std::string& timeStr, int i, double x, double y, double w, double h) {
  auto plus = std::make_shared<plat::Button>(plat::Rect::make(x, y - kStepButtonHeight, w, kStepButtonHeight));
  plus->setImage(VMBundle::imageNamed("plus100"), plat::ControlStateNormal);
  plus->setTag(i);
  plus->addTarget(this, &VMKeyTouchRecordView::plusTimeIntervalButtonClicked, plat::ControlEventTouchUpInside);

  auto label = std::make_shared<plat::Label>(plat::Rect::make(x, y, w, h));
  label->setText(timeStr);
  label->setFont(plat::Font::boldSystemFontOfSize(10));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setTag(i);

  auto minus = std::make_shared<plat::Button>(plat::Rect::make(x, y + kStepButtonHeight, w, kStepButtonHeight));
  minus->setImage(VMBundle::imageNamed("minus100"), plat::ControlStateNormal);
  minus->setTag(i);
  minus->addTarget(this, &VMKeyTouchRecordView::minusTimeIntervalButtonClicked, plat::ControlEventTouchUpInside);

  for (const std::shared_ptr<plat::View>& view :
       {std::shared_ptr<plat::View>(plus), std::shared_ptr<plat::View>(label), std::shared_ptr<plat::View>(minus)}) {
    addSubview(view);
    gapViews_.push_back(view);
  }
}

void VMKeyTouchRecordView::plusTimeIntervalButtonClicked(plat::Control& sender) {
  if (auto item = touchItemAs<VMKeyTouchRecordItem>())
    item->plusIntervalTimeAtIndex(static_cast<std::int32_t>(sender.tag()));
  setupRecordTimeIntervalView();
}

void VMKeyTouchRecordView::minusTimeIntervalButtonClicked(plat::Control& sender) {
  if (auto item = touchItemAs<VMKeyTouchRecordItem>())
    item->minusIntervalTimeAtIndex(static_cast<std::int32_t>(sender.tag()));
  setupRecordTimeIntervalView();
}

void VMKeyTouchRecordView::recordButtonAction(plat::Control& sender) {
  (void)sender;
  const auto item = touchItemAs<VMKeyTouchRecordItem>();
  if (!item) return;
  const plat::Size screen = plat::Screen::mainScreen()->bounds().size;
  const double L = std::max(screen.width, screen.height), S = std::min(screen.width, screen.height);
  auto recorder = VMTouchDrawView::initWithFrame(plat::Rect::make(0, 0, L, S));
  recorder->setShowOrCloseBlock(
      [weak = std::weak_ptr<VMKeyTouchRecordView>(std::static_pointer_cast<VMKeyTouchRecordView>(shared_from_this()))](
          bool shown, const plat::Json& steps) {
        auto panel = weak.lock();
        if (!panel) return;
        if (const auto& block = panel->showOrCloseBlock()) block(shown);
        if (shown) return;
        if (auto closed = panel->touchItemAs<VMKeyTouchRecordItem>())
          closed->setTouchRecord(steps.is_array() ? steps : plat::Json::array());
        panel->reloadView();
        VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString(kSavedToast), kSavedToastSeconds);
      });
  recorder->show(item->touchRecord());
}

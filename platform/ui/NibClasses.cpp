// The nib tables of the platform's own classes: what a description may set on
// views and controls. Library classes register theirs beside their code and
// inherit these through the runtime's class chain.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace plat {

namespace {

// A setter of one value read with `read` and handed to `set`.
template <class T, class Read, class Set>
std::function<bool(T&, const NibValue&)> with(Read read, Set set) {
  return [read, set](T& self, const NibValue& value) {
    auto v = (value.*read)();
    if (!v) return false;
    set(self, *v);
    return true;
  };
}

// The autoresizing bits by the names descriptions write.
std::optional<unsigned> autoresizingNamed(std::string_view name) {
  static const std::pair<std::string_view, unsigned> kNames[] = {
      {"flexibleLeftMargin", AutoresizingFlexibleLeftMargin},
      {"flexibleWidth", AutoresizingFlexibleWidth},
      {"flexibleRightMargin", AutoresizingFlexibleRightMargin},
      {"flexibleTopMargin", AutoresizingFlexibleTopMargin},
      {"flexibleHeight", AutoresizingFlexibleHeight},
      {"flexibleBottomMargin", AutoresizingFlexibleBottomMargin},
  };
  for (const auto& [n, bit] : kNames)
    if (n == name) return bit;
  return std::nullopt;
}

// A setter of per-state values.
template <class T, class V, class Read, class Set>
std::function<bool(T&, const NibValue&)> perState(Read read, Set set) {
  return [read, set](T& self, const NibValue& value) {
    auto states = value.perState<V>([read](const NibValue& v) { return (v.*read)(); });
    if (!states) return false;
    for (auto& [state, v] : *states) set(self, v, state);
    return true;
  };
}

std::optional<ContentMode> contentModeOf(const NibValue& value) {
  static const std::pair<const char*, ContentMode> kModes[] = {{"scaleToFill", ContentMode::ScaleToFill},
                                                               {"scaleAspectFit", ContentMode::ScaleAspectFit},
                                                               {"scaleAspectFill", ContentMode::ScaleAspectFill},
                                                               {"redraw", ContentMode::Redraw},
                                                               {"center", ContentMode::Center},
                                                               {"top", ContentMode::Top},
                                                               {"bottom", ContentMode::Bottom},
                                                               {"left", ContentMode::Left},
                                                               {"right", ContentMode::Right},
                                                               {"topLeft", ContentMode::TopLeft},
                                                               {"topRight", ContentMode::TopRight},
                                                               {"bottomLeft", ContentMode::BottomLeft},
                                                               {"bottomRight", ContentMode::BottomRight}};
  auto name = value.text();
  if (!name) return std::nullopt;
  for (const auto& [n, mode] : kModes)
    if (*name == n) return mode;
  return std::nullopt;
}

const NibClass<View> kView =
    NibClass<View>("UIView", "UIResponder")
        .property("tag", with<View>(&NibValue::integer, [](View& v, long t) { v.setTag(t); }))
        .property("autoresizingMask",
                  [](View& v, const NibValue& value) {
                    const auto names = value.texts();
                    if (!names) return false;
                    unsigned mask = AutoresizingNone;
                    for (const auto& name : *names) {
                      const auto bit = autoresizingNamed(name);
                      if (!bit) return false;
                      mask |= *bit;
                    }
                    v.setAutoresizingMask(mask);
                    return true;
                  })
        .property("backgroundColor", with<View>(&NibValue::color, [](View& v, Color c) { v.setBackgroundColor(c); }))
        .property("hidden", with<View>(&NibValue::boolean, [](View& v, bool h) { v.setHidden(h); }))
        .property("alpha", with<View>(&NibValue::number, [](View& v, double a) { v.setAlpha(a); }))
        .property("userInteractionEnabled",
                  with<View>(&NibValue::boolean, [](View& v, bool e) { v.setUserInteractionEnabled(e); }))
        .property("multipleTouchEnabled",
                  with<View>(&NibValue::boolean, [](View& v, bool e) { v.setMultipleTouchEnabled(e); }))
        .property("exclusiveTouch", with<View>(&NibValue::boolean, [](View& v, bool e) { v.setExclusiveTouch(e); }))
        .property("clipsToBounds", with<View>(&NibValue::boolean, [](View& v, bool c) { v.setClipsToBounds(c); }))
        .property("cornerRadius",
                  with<View>(&NibValue::number, [](View& v, double r) { v.layer().setCornerRadius(r); }))
        .property("borderWidth", with<View>(&NibValue::number, [](View& v, double w) { v.layer().setBorderWidth(w); }))
        .property("borderColor", with<View>(&NibValue::color, [](View& v, Color c) { v.layer().setBorderColor(c); }))
        .property("contentMode", [](View& v, const NibValue& value) {
          auto mode = contentModeOf(value);
          if (mode) v.setContentMode(*mode);
          return mode.has_value();
        });

const NibClass<Control> kControl =
    NibClass<Control>("UIControl", "UIView")
        .property("enabled", with<Control>(&NibValue::boolean, [](Control& c, bool e) { c.setEnabled(e); }))
        .property("selected", with<Control>(&NibValue::boolean, [](Control& c, bool s) { c.setSelected(s); }));

const NibClass<Button> kButton =
    NibClass<Button>("UIButton", "UIControl")
        .property("title", perState<Button, std::string>(
                               &NibValue::text, [](Button& b, const std::string& t, unsigned s) { b.setTitle(t, s); }))
        .property("titleColor", perState<Button, Color>(&NibValue::color,
                                                        [](Button& b, Color c, unsigned s) { b.setTitleColor(c, s); }))
        .property("image", perState<Button, std::shared_ptr<ImageFile>>(
                               &NibValue::image,
                               [](Button& b, const std::shared_ptr<ImageFile>& i, unsigned s) { b.setImage(i, s); }))
        .property("backgroundImage", perState<Button, std::shared_ptr<ImageFile>>(
                                         &NibValue::image, [](Button& b, const std::shared_ptr<ImageFile>& i,
                                                              unsigned s) { b.setBackgroundImage(i, s); }))
        .property("font", with<Button>(&NibValue::font, [](Button& b, const Font& f) { b.setTitleFont(f); }))
        .property("contentEdgeInsets",
                  with<Button>(&NibValue::insets, [](Button& b, EdgeInsets i) { b.setContentEdgeInsets(i); }))
        .property("titleEdgeInsets",
                  with<Button>(&NibValue::insets, [](Button& b, EdgeInsets i) { b.setTitleEdgeInsets(i); }))
        .property("imageEdgeInsets",
                  with<Button>(&NibValue::insets, [](Button& b, EdgeInsets i) { b.setImageEdgeInsets(i); }))
        .property("imageContentMode",
                  [](Button& b, const NibValue& value) {
                    auto mode = contentModeOf(value);
                    if (mode) b.setImageContentMode(*mode);
                    return mode.has_value();
                  })
        .property("adjustsFontSizeToFitWidth",
                  with<Button>(&NibValue::boolean, [](Button& b, bool a) { b.setTitleAdjustsFontSizeToFitWidth(a); }))
        .property("minimumScaleFactor",
                  with<Button>(&NibValue::number, [](Button& b, double f) { b.setTitleMinimumScaleFactor(f); }))
        .property("lineBreakMode", [](Button& b, const NibValue& value) {
          auto name = value.text();
          if (name == "truncatingTail")
            b.setTitleLineBreakMode(LineBreakMode::TruncatingTail);
          else if (name == "truncatingMiddle")
            b.setTitleLineBreakMode(LineBreakMode::TruncatingMiddle);
          else
            return false;
          return true;
        });

std::optional<TextAlignment> alignmentOf(const NibValue& value) {
  auto name = value.text();
  if (name == "left") return TextAlignment::Left;
  if (name == "center") return TextAlignment::Center;
  if (name == "right") return TextAlignment::Right;
  return std::nullopt;
}

const NibClass<Label> kLabel =
    NibClass<Label>("UILabel", "UIView")
        .property("text", with<Label>(&NibValue::text, [](Label& l, const std::string& t) { l.setText(t); }))
        .property("font", with<Label>(&NibValue::font, [](Label& l, const Font& f) { l.setFont(f); }))
        .property("textColor", with<Label>(&NibValue::color, [](Label& l, Color c) { l.setTextColor(c); }))
        .property("textAlignment",
                  [](Label& l, const NibValue& v) {
                    auto a = alignmentOf(v);
                    if (a) l.setTextAlignment(*a);
                    return a.has_value();
                  })
        .property("numberOfLines", with<Label>(&NibValue::integer, [](Label& l, long n) {
                    l.setNumberOfLines(static_cast<int>(std::clamp(n, 0L, 10000L)));
                  }));

const NibClass<ImageView> kImageView =
    NibClass<ImageView>("UIImageView", "UIView")
        .property("image", with<ImageView>(&NibValue::image,
                                           [](ImageView& v, const std::shared_ptr<ImageFile>& i) { v.setImage(i); }));

const NibClass<Switch> kSwitch =
    NibClass<Switch>("UISwitch", "UIControl").property("on", with<Switch>(&NibValue::boolean, [](Switch& s, bool on) {
                                                         s.setOn(on);
                                                       }));

const NibClass<Slider> kSlider =
    NibClass<Slider>("UISlider", "UIControl")
        .property("minimumValue", with<Slider>(&NibValue::number, [](Slider& s, double v) { s.setMinimumValue(v); }))
        .property("maximumValue", with<Slider>(&NibValue::number, [](Slider& s, double v) { s.setMaximumValue(v); }))
        .property("value", with<Slider>(&NibValue::number, [](Slider& s, double v) { s.setValue(v); }))
        .property("continuous", with<Slider>(&NibValue::boolean, [](Slider& s, bool c) { s.setContinuous(c); }));

const NibClass<Stepper> kStepper =
    NibClass<Stepper>("UIStepper", "UIControl")
        .property("minimumValue", with<Stepper>(&NibValue::number, [](Stepper& s, double v) { s.setMinimumValue(v); }))
        .property("maximumValue", with<Stepper>(&NibValue::number, [](Stepper& s, double v) { s.setMaximumValue(v); }))
        .property("stepValue",
                  [](Stepper& s, const NibValue& v) {
                    // A step of zero or less would never move the value.
                    auto step = v.number();
                    if (!step || *step <= 0) return false;
                    s.setStepValue(*step);
                    return true;
                  })
        .property("value", with<Stepper>(&NibValue::number, [](Stepper& s, double v) { s.setValue(v); }))
        .property("wraps", with<Stepper>(&NibValue::boolean, [](Stepper& s, bool w) { s.setWraps(w); }));

const NibClass<SegmentedControl> kSegmentedControl =
    NibClass<SegmentedControl>("UISegmentedControl", "UIControl")
        .make([] { return std::make_shared<SegmentedControl>(std::vector<std::string>{}); })
        .property("segments", with<SegmentedControl>(&NibValue::texts,
                                                     [](SegmentedControl& c, const std::vector<std::string>& titles) {
                                                       c.removeAllSegments();
                                                       for (const auto& t : titles)
                                                         c.insertSegmentWithTitle(t, c.numberOfSegments());
                                                     }))
        .property("selectedSegmentIndex",
                  with<SegmentedControl>(&NibValue::integer,
                                         [](SegmentedControl& c, long i) { c.setSelectedSegmentIndex(i); }))
        .property("tintColor",
                  with<SegmentedControl>(&NibValue::color, [](SegmentedControl& c, Color t) { c.setTintColor(t); }));

const NibClass<ProgressView> kProgressView = NibClass<ProgressView>("UIProgressView", "UIView");
const NibClass<ActivityIndicatorView> kActivityIndicator =
    NibClass<ActivityIndicatorView>("UIActivityIndicatorView", "UIView");

const NibClass<ScrollView> kScrollView =
    NibClass<ScrollView>("UIScrollView", "UIView")
        .property("scrollEnabled",
                  with<ScrollView>(&NibValue::boolean, [](ScrollView& v, bool e) { v.setScrollEnabled(e); }))
        .property("delaysContentTouches",
                  with<ScrollView>(&NibValue::boolean, [](ScrollView& v, bool d) { v.setDelaysContentTouches(d); }))
        .property("canCancelContentTouches",
                  with<ScrollView>(&NibValue::boolean, [](ScrollView& v, bool c) { v.setCanCancelContentTouches(c); }));

// Heights that are not finite and positive are the table's own business
// (it counts them as 0); the description only has to give a number.
const NibClass<TableView> kTableView =
    NibClass<TableView>("UITableView", "UIScrollView")
        .property("rowHeight", with<TableView>(&NibValue::number, [](TableView& t, double h) { t.setRowHeight(h); }))
        .property("sectionHeaderHeight",
                  with<TableView>(&NibValue::number, [](TableView& t, double h) { t.setSectionHeaderHeight(h); }))
        .property("allowsSelection",
                  with<TableView>(&NibValue::boolean, [](TableView& t, bool a) { t.setAllowsSelection(a); }))
        .property("separatorStyle", [](TableView& t, const NibValue& v) {
          auto name = v.text();
          if (name == "none")
            t.setSeparatorStyle(TableViewCellSeparatorStyle::None);
          else if (name == "singleLine")
            t.setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
          else
            return false;
          return true;
        });

const NibClass<TableViewCell> kTableViewCell =
    NibClass<TableViewCell>("UITableViewCell", "UIView")
        .property("accessoryType",
                  [](TableViewCell& c, const NibValue& v) {
                    auto name = v.text();
                    if (name == "none")
                      c.setAccessoryType(TableViewCellAccessoryType::None);
                    else if (name == "checkmark")
                      c.setAccessoryType(TableViewCellAccessoryType::Checkmark);
                    else
                      return false;
                    return true;
                  })
        .property("selectionStyle", [](TableViewCell& c, const NibValue& v) {
          auto name = v.text();
          if (name == "none")
            c.setSelectionStyle(TableViewCellSelectionStyle::None);
          else if (name == "default")
            c.setSelectionStyle(TableViewCellSelectionStyle::Default);
          else
            return false;
          return true;
        });

const NibClass<CollectionView> kCollectionView = NibClass<CollectionView>("UICollectionView", "UIScrollView").make([] {
  return std::make_shared<CollectionView>(Rect{}, nullptr);
});
const NibClass<CollectionViewCell> kCollectionViewCell = NibClass<CollectionViewCell>("UICollectionViewCell", "UIView");

const NibClass<TextField> kTextField =
    NibClass<TextField>("UITextField", "UIControl")
        .property("text", with<TextField>(&NibValue::text, [](TextField& f, const std::string& t) { f.setText(t); }))
        .property("placeholder",
                  with<TextField>(&NibValue::text, [](TextField& f, const std::string& t) { f.setPlaceholder(t); }))
        .property("font", with<TextField>(&NibValue::font, [](TextField& f, const Font& font) { f.setFont(font); }))
        .property("textColor", with<TextField>(&NibValue::color, [](TextField& f, Color c) { f.setTextColor(c); }))
        .property("textAlignment", [](TextField& f, const NibValue& v) {
          auto a = alignmentOf(v);
          if (a) f.setTextAlignment(*a);
          return a.has_value();
        });

const NibClass<TextView> kTextView =
    NibClass<TextView>("UITextView", "UIScrollView")
        .property("text", with<TextView>(&NibValue::text, [](TextView& t, const std::string& s) { t.setText(s); }))
        .property("font", with<TextView>(&NibValue::font, [](TextView& t, const Font& f) { t.setFont(f); }))
        .property("textColor", with<TextView>(&NibValue::color, [](TextView& t, Color c) { t.setTextColor(c); }))
        .property("textAlignment",
                  [](TextView& t, const NibValue& v) {
                    auto a = alignmentOf(v);
                    if (a) t.setTextAlignment(*a);
                    return a.has_value();
                  })
        .property("editable", with<TextView>(&NibValue::boolean, [](TextView& t, bool e) { t.setEditable(e); }))
        .property("selectable", with<TextView>(&NibValue::boolean, [](TextView& t, bool s) { t.setSelectable(s); }));

const NibClass<WebView> kWebView = NibClass<WebView>("WKWebView", "UIView");

// A controller is a description's owner, never one of its objects.
const NibClass<ViewController> kViewController =
    NibClass<ViewController>("UIViewController", "UIResponder")
        .notMade()
        .outlet<View>("view", [](ViewController& c, std::shared_ptr<View> v) { c.setView(std::move(v)); });

}  // namespace

}  // namespace plat

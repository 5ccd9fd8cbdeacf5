#include "tools/vmhelper-sim/FingerPaths.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/editor/screens/VMNDragButton.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/render/TextMeasure.h"

namespace simtool {

namespace {

const plat::Font kLabelFont = plat::Font::systemFontOfSize(11);
constexpr double kLabelPadding = 3;
constexpr plat::Color kLabelBox = plat::Color::rgb(0, 0, 0, 0.6);
constexpr plat::Color kLabelText = plat::Color::rgb(255, 255, 255);

std::string inputOf(const VMEvent& event) {
  switch (event.eventType()) {
    case VMEventType::Key:
      if (const auto* key = event.as<VMKeyEvent>(); key && isVMKeyId(key->keyType()))
        return std::string(vmKeyNames()[static_cast<std::size_t>(key->keyType())].name);
      return "key";
    case VMEventType::Stick: {
      const auto* stick = event.as<VMStickEvent>();
      const std::int64_t id = stick ? stick->stickType() : 0;
      return id == VMStickLeft ? "left stick" : id == VMStickRight ? "right stick" : "air mouse";
    }
    case VMEventType::Mouse:
      return "mouse";
    case VMEventType::MouseWheel: {
      const auto* wheel = event.as<VMMouseWheelEvent>();
      return wheel && wheel->scrolldirection() == VMScrollDirection::Down ? "wheel down" : "wheel up";
    }
    case VMEventType::TouchpadPoint:
    case VMEventType::TouchpadOffset:
      return "touch pad";
  }
  return {};
}

// "#2-4 #7": the ids, runs of consecutive ones shortened.
std::string idsText(const std::vector<std::int64_t>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size();) {
    std::size_t j = i;
    while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) ++j;
    text += (text.empty() ? "#" : " #") + std::to_string(ids[i]);
    if (j > i) text += "-" + std::to_string(ids[j]);
    i = j + 1;
  }
  return text;
}

// A text on a dark box whose top left is `at`, kept on the screen.
void label(plat::GraphicsContext& context, const std::string& text, plat::Point at, plat::Size screen) {
  const plat::Size size = plat::measureText(text, kLabelFont, 0, 1);
  const double width = size.width + 2 * kLabelPadding, height = size.height + 2 * kLabelPadding;
  const double x = std::clamp(at.x, 0.0, std::max(0.0, screen.width - width));
  const double y = std::clamp(at.y, 0.0, std::max(0.0, screen.height - height));
  context.fillRect(plat::Rect::make(x, y, width, height), kLabelBox, 3);
  context.drawText(text, plat::Rect::make(x + kLabelPadding, y + kLabelPadding, size.width + 1, size.height),
                   kLabelFont, kLabelText, plat::TextAlignment::Left);
}

void dot(plat::GraphicsContext& context, plat::Point p, plat::Color color) {
  using R = FingerPaths;
  context.fillEllipse(plat::Rect::make(p.x - R::kDotRadius, p.y - R::kDotRadius, 2 * R::kDotRadius, 2 * R::kDotRadius),
                      color);
}
void ring(plat::GraphicsContext& context, plat::Point p, plat::Color color) {
  context.strokeArc(p, FingerPaths::kRingRadius, 0, 2 * M_PI, color, 2);
}
void cross(plat::GraphicsContext& context, plat::Point p, plat::Color color) {
  const double h = FingerPaths::kCrossHalf;
  context.strokeLine({p.x - h, p.y - h}, {p.x + h, p.y + h}, color, 2.5);
  context.strokeLine({p.x - h, p.y + h}, {p.x + h, p.y - h}, color, 2.5);
}
void square(plat::GraphicsContext& context, plat::Point p, plat::Color color) {
  const double h = FingerPaths::kSquareHalf;
  context.strokeRect(plat::Rect::make(p.x - h, p.y - h, 2 * h, 2 * h), color, 2);
}

// What the marks mean and which colour is whose along the lower left edge of
// `screen`, the time at the lower right.
void legend(plat::GraphicsContext& context, plat::Size screen, const std::string& time) {
  using Mark = std::function<void(plat::GraphicsContext&, plat::Point, plat::Color)>;
  auto swatch = [](sim::Origin origin) {
    return [origin](plat::GraphicsContext& c, plat::Point p, plat::Color) {
      c.fillRect(plat::Rect::make(p.x - 5, p.y - 5, 10, 10), FingerPaths::colorOf(origin), 2);
    };
  };
  const std::pair<Mark, const char*> entries[] = {{dot, "began"},
                                                  {ring, "ended"},
                                                  {cross, "cancelled"},
                                                  {square, "still down"},
                                                  {swatch(sim::Origin::Synth), "the library's"},
                                                  {swatch(sim::Origin::System), "the player's"}};
  constexpr double kMark = 22, kGap = 14, kHeight = 22;
  double width = kGap / 2;
  for (const auto& [mark, text] : entries) width += kMark + plat::measureText(text, kLabelFont, 0, 1).width + kGap;
  const double y = screen.height - kHeight - 4, mid = y + kHeight / 2;
  context.fillRect(plat::Rect::make(4, y, width, kHeight), kLabelBox, 3);
  double x = 4 + kGap / 2 + kMark / 2;
  for (const auto& [mark, text] : entries) {
    mark(context, {x, mid}, kLabelText);
    const plat::Size size = plat::measureText(text, kLabelFont, 0, 1);
    context.drawText(text, plat::Rect::make(x + kMark / 2 + 2, mid - size.height / 2, size.width + 1, size.height),
                     kLabelFont, kLabelText, plat::TextAlignment::Left);
    x += kMark + size.width + kGap;
  }
  const plat::Size size = plat::measureText(time, kLabelFont, 0, 1);
  label(context, time, {screen.width - size.width - 2 * kLabelPadding - 4, mid - size.height / 2 - kLabelPadding},
        screen);
}

// The strip under the screen: the time and the key to the marks on a dark
// ground of their own.
class KeyStrip : public plat::View {
 public:
  KeyStrip(plat::Size size, std::string time)
      : plat::View(plat::Rect::make(0, 0, size.width, size.height)), time_(std::move(time)) {
    setBackgroundColor(plat::Color::rgb(40, 40, 40));
  }
  void drawRect(plat::GraphicsContext& context, plat::Rect) override { legend(context, bounds().size, time_); }

 private:
  std::string time_;
};

}  // namespace

void FingerPaths::inputArrived(const VMEvent& event, double ms) {
  lastInput_ = inputOf(event);
  lastInputMs_ = ms;
  const auto* stick = event.as<VMStickEvent>();
  const auto* point = event.as<VMTouchpadPointEvent>();
  const auto* pressed = event.as<VMKeyEvent>();
  lastInputHeld_ = (stick && !stick->isCenter()) || (point && point->state() != VMTouchpadPointState::Up) ||
                   (pressed && pressed->pressed());
  if (const auto* key = event.as<VMKeyEvent>()) {
    std::erase(heldKeys_, key->keyType());
    if (key->pressed() && isVMKeyId(key->keyType())) heldKeys_.push_back(key->keyType());
  }
}

void FingerPaths::add(const sim::DeliveredEvent& event) {
  for (const auto& touch : event.touches) {
    // An ended touch's id is never given again, so a second began would be a
    // new id: the first event to carry an id is where its path begins.
    auto [it, fresh] = paths_.try_emplace(touch.id);
    Path& path = it->second;
    if (fresh) {
      path.origin = event.origin;
      if (event.origin == sim::Origin::Synth) {
        if (std::abs(event.t - lastInputMs_) < 1e-3 || lastInputHeld_)
          path.input = lastInput_;
        else if (!heldKeys_.empty())
          path.input = std::string(vmKeyNames()[static_cast<std::size_t>(heldKeys_.back())].name);
      }
    }
    if (path.end != End::Down) continue;
    const plat::Point p{touch.x, touch.y};
    if (path.points.empty() || path.points.back() != p) path.points.push_back(p);
    if (touch.phase == plat::TouchPhase::Ended) path.end = End::Ended;
    if (touch.phase == plat::TouchPhase::Cancelled) path.end = End::Cancelled;
  }
}

std::vector<std::pair<plat::Point, std::string>> FingerPaths::labels() const {
  struct Place {
    std::vector<std::int64_t> ids;
    std::vector<std::string> inputs;
  };
  std::map<std::pair<double, double>, Place> places;
  for (const auto& [id, path] : paths_) {
    if (path.points.empty()) continue;
    Place& place = places[{path.points.front().x, path.points.front().y}];
    place.ids.push_back(id);
    if (!path.input.empty() && std::find(place.inputs.begin(), place.inputs.end(), path.input) == place.inputs.end())
      place.inputs.push_back(path.input);
  }
  std::vector<std::pair<plat::Point, std::string>> texts;
  for (const auto& [at, place] : places) {
    std::string text = idsText(place.ids);
    for (const auto& input : place.inputs) text += " " + input;
    if (place.ids.size() > 1) text += " \u00d7" + std::to_string(place.ids.size());
    texts.emplace_back(plat::Point{at.first, at.second}, std::move(text));
  }
  return texts;
}

void FingerPaths::draw(plat::GraphicsContext& context, plat::Size screen) const {
  // The controls as the editor shows them: a light disc of the control's
  // radius with its key's name, a dashed circle for a range. The name is the
  // editor's button's own: over the whole button, on the lines it holds.
  const plat::Color control = plat::Color::rgb(255, 255, 255, 0.35);
  const plat::Color outline = plat::Color::rgb(255, 255, 255, 0.8);
  for (const LayoutControl& c : controls_) {
    const double r = c.r > 0 ? c.r : 20;
    if (c.rangeR > 0) {
      plat::Path range;
      range.addArc({c.x, c.y}, c.rangeR, 0, 2 * M_PI);
      context.strokePath(range, outline, 1.5, {6, 4});
    }
    context.fillEllipse(plat::Rect::make(c.x - r, c.y - r, 2 * r, 2 * r), control);
    context.strokeArc({c.x, c.y}, r, 0, 2 * M_PI, outline, 1.5);
    const auto name = VMNDragButton::initWithName({c.x, c.y}, c.r, c.name);
    name->drawTitle(context, name->frame().origin);
  }
  for (const auto& [id, path] : paths_) {
    if (path.points.empty()) continue;
    const plat::Color color = colorOf(path.origin);
    if (path.points.size() > 1) context.strokePath(plat::Path::polyline(path.points), color, kLineWidth);
    dot(context, path.points.front(), color);
    const plat::Point last = path.points.back();
    switch (path.end) {
      case End::Ended:
        ring(context, last, color);
        break;
      case End::Cancelled:
        cross(context, last, color);
        break;
      case End::Down:
        square(context, last, color);
        break;
    }
  }
  // Labels over every path, so that no line hides one.
  for (const auto& [at, text] : labels())
    label(context, text, {at.x + kRingRadius + 3, at.y - kRingRadius - 20}, screen);
}

double FingerPaths::pictureScale(plat::Size screen, double scale) {
  // Each picture's sides are rounded to whole pixels, as the renderer makes them.
  const auto pixels = [screen](double s) {
    const auto side = [s](double points) { return std::max(1.0, std::round(points * s)); };
    return side(screen.width) * (side(screen.height) + side(kKeyStripHeight));
  };
  const auto most = static_cast<double>(kMostPixels);
  if (pixels(scale) <= most) return scale;
  double s = std::sqrt(most / (screen.width * (screen.height + kKeyStripHeight)));
  while (pixels(s) > most) s *= 0.999;
  return s;
}

plat::Picture FingerPaths::picture(double screenScale, double ms) const {
  const plat::Size screen = plat::Screen::mainScreen()->bounds().size;
  const double scale = pictureScale(screen, screenScale);
  const plat::Picture shot =
      plat::Renderer::renderScreen(scale, [this, screen](plat::GraphicsContext& context) { draw(context, screen); });
  auto strip = std::make_shared<KeyStrip>(plat::Size{screen.width, kKeyStripHeight},
                                          plat::Json(std::round(ms * 1000) / 1000).dump() + " ms");
  const plat::Picture key = plat::Renderer::renderView(*strip, scale);
  std::vector<plat::Rgba> pixels;
  pixels.reserve(static_cast<std::size_t>(shot.width()) * static_cast<std::size_t>(shot.height() + key.height()));
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) pixels.push_back(shot.pixel(x, y));
  for (int y = 0; y < key.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) pixels.push_back(key.pixel(x, y));
  return plat::Picture(shot.width(), shot.height() + key.height(), std::move(pixels));
}

}  // namespace simtool

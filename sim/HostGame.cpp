#include "sim/HostGame.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/World.h"
#include "platform/runtime/Image.h"
#include "platform/touch/TouchSynthesis.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace sim {

namespace {
const char* originName(Origin origin) { return origin == Origin::System ? "system" : "synth"; }
}  // namespace

double singlePrecision(double value) {
  // Narrowed only within a float's range: beyond it the cast is undefined.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return value;
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), static_cast<float>(value));
  double wide = value;
  std::from_chars(text.data(), written.ptr, wide);
  return wide;
}

plat::Json DeliveredEvent::toJsonValue() const {
  plat::Json list = plat::Json::array();
  for (const auto& touch : touches) {
    plat::Json item = {{"finger", touch.finger}};
    if (touch.id != 0) item["id"] = touch.id;
    item["x"] = singlePrecision(touch.x);
    item["y"] = singlePrecision(touch.y);
    item["phase"] = std::string(plat::touchPhaseName(touch.phase));
    list.push_back(std::move(item));
  }
  return {{"t", t}, {"origin", originName(origin)}, {"touches", std::move(list)}};
}

std::string DeliveredEvent::toJson() const { return toJsonValue().dump(); }

void PrintTo(const DeliveredEvent& event, std::ostream* os) { *os << event.toJson(); }

void PrintTo(Origin origin, std::ostream* os) { *os << originName(origin); }

void PrintTo(const HeldTouch& touch, std::ostream* os) {
  *os << "{id " << touch.id << ", " << originName(touch.origin) << ", " << touch.point.x << "," << touch.point.y << "}";
}

HostGame::HostGame(plat::World& world, HostGameOptions options) : world_(world), options_(std::move(options)) {}

HostGame::~HostGame() {
  if (window_) window_->setEventHandler(nullptr);
}

void HostGame::launch() {
  plat::Runtime& rt = world_.process().runtime();
  if (!rt.hasClass(options_.mainWindowClass)) rt.registerClass(options_.mainWindowClass, "UIWindow");
  fingers_.clear();
  // A game started afresh knows of no touch.
  held_.clear();
  if (window_) window_->setEventHandler(nullptr);

  auto app = plat::Application::sharedApplication();
  window_ = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds(), options_.mainWindowClass);
  window_->setEventHandler([this](const std::shared_ptr<plat::Event>& event) { record(event); });
  window_->makeKeyAndVisible();

  auto center = plat::NotificationCenter::defaultCenter();
  center->post(plat::Application::kDidFinishLaunchingNotification, app);
  center->post(plat::Application::kDidBecomeActiveNotification, app);
}

bool HostGame::loadLibrary() { return plat::loadImage(kLibraryImage); }

void HostGame::enterBackground() {
  auto app = plat::Application::sharedApplication();
  auto center = plat::NotificationCenter::defaultCenter();
  center->post(plat::Application::kWillResignActiveNotification, app);
  center->post(plat::Application::kDidEnterBackgroundNotification, app);
}

void HostGame::enterForeground() {
  auto app = plat::Application::sharedApplication();
  auto center = plat::NotificationCenter::defaultCenter();
  center->post(plat::Application::kWillEnterForegroundNotification, app);
  center->post(plat::Application::kDidBecomeActiveNotification, app);
}

void HostGame::clearEvents() {
  events_.clear();
  others_.clear();
}

std::vector<std::string> HostGame::trace() const {
  std::vector<std::string> lines;
  for (const auto& event : events_) lines.push_back(event.toJson());
  return lines;
}

std::vector<HeldTouch> HostGame::touchesDown() const {
  std::vector<HeldTouch> down;
  for (const auto& [touch, held] : held_) down.push_back(held);
  std::sort(down.begin(), down.end(), [](const HeldTouch& a, const HeldTouch& b) { return a.id < b.id; });
  return down;
}

std::optional<std::int64_t> HostGame::heldTouchId(const plat::Touch& touch) const {
  for (const auto& [object, held] : held_)
    if (object.get() == &touch) return held.id;
  return std::nullopt;
}

void HostGame::record(const std::shared_ptr<plat::Event>& event) {
  if (event->type() != plat::EventType::Touches) {
    if (options_.keepEvents) others_.push_back(event->type());
    return;
  }
  DeliveredEvent delivered;
  delivered.t = static_cast<double>(world_.clock().now()) / 1e6;
  const auto& touches = event->allTouches();
  // The library may send its own touches while the system is still sending
  // the player's (a tap that hands a layout over puts its fingers down), and
  // either sender's event also carries the other's touches that are down, its
  // own first. The system's event is the one led by a finger of the player's.
  const bool bySystem = systemSends_ > 0 && (touches.empty() || isPlayersFinger(touches.front()));
  delivered.origin = bySystem ? Origin::System : Origin::Synth;
  const plat::DigitizerEvent* hid = event->hidEvent();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const auto& touch = touches[i];
    // The game reads the touches of its own window.
    if (touch->window() != window_) continue;
    const int finger = hid && i < hid->fingers.size() ? hid->fingers[i].index : 0;
    const plat::Point p = touch->locationInWindow();
    const Origin madeBy = isPlayersFinger(touch) ? Origin::System : Origin::Synth;
    const auto [held, fresh] = held_.try_emplace(touch, HeldTouch{nextTouchId_, madeBy, p});
    if (fresh) ++nextTouchId_;
    held->second.point = p;
    const std::int64_t id = held->second.id;
    if (!touch->isDown()) held_.erase(held);
    delivered.touches.push_back(DeliveredTouch{finger, p.x, p.y, touch->phase(), options_.numberTouches ? id : 0});
  }
  if (options_.keepEvents) events_.push_back(delivered);
  if (options_.onTouchesEvent) options_.onTouchesEvent(delivered);
}

bool HostGame::isPlayersFinger(const std::shared_ptr<plat::Touch>& touch) const {
  return std::any_of(fingers_.begin(), fingers_.end(), [&touch](const auto& f) { return f.second == touch; });
}

int HostGame::fingerDown(plat::Point point) {
  if (fingers_.size() >= kMaxFingersDown) {
    plat::log("HostGame: %d fingers are down already; a new one is refused", {fingers_.size()});
    return 0;
  }
  const int finger = nextFinger_++;
  // The finger goes to the window in front that claims it: the game's unless
  // a window of the library lies over the point.
  fingers_.emplace_back(finger, plat::TouchSynthesis::touchAtScreenPoint(point, window_));
  sendSystemTouches();
  return finger;
}

void HostGame::fingerMove(int finger, plat::Point point) { fingerChange(finger, point, plat::TouchPhase::Moved); }
void HostGame::fingerUp(int finger) { fingerChange(finger, {}, plat::TouchPhase::Ended); }
void HostGame::fingerCancel(int finger) { fingerChange(finger, {}, plat::TouchPhase::Cancelled); }

void HostGame::fingerChange(int finger, plat::Point point, plat::TouchPhase phase) {
  std::shared_ptr<plat::Touch> changed;
  for (auto& [n, touch] : fingers_)
    if (n == finger) changed = touch;
  if (!changed) return;
  // A lift happens where the finger is.
  if (phase == plat::TouchPhase::Moved) {
    auto window = changed->window();
    plat::TouchSynthesis::setLocationInWindow(*changed, window ? window->convertPointFromScreen(point) : point);
  }
  plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*changed, phase);
  sendSystemTouches();
}

void HostGame::sendSystemTouches() {
  auto app = plat::Application::sharedApplication();
  auto event = app->touchesEvent();
  std::vector<std::shared_ptr<plat::Touch>> touches;
  for (const auto& [n, touch] : fingers_) touches.push_back(touch);
  plat::TouchSynthesis::refillTouchesEvent(*event, touches);
  ++systemSends_;
  app->sendEvent(event);
  --systemSends_;
  // Once delivered, a finger that began or moved rests until it changes again:
  // any later event that carries it (a synthesized one too) shows it stationary.
  for (auto& [n, touch] : fingers_)
    if (touch->phase() == plat::TouchPhase::Began || touch->phase() == plat::TouchPhase::Moved)
      touch->setPhase(plat::TouchPhase::Stationary);
  std::erase_if(fingers_, [](const auto& f) { return !f.second->isDown(); });
}

void HostGame::sendSystemEvent(plat::EventType type) {
  if (type == plat::EventType::Touches) {
    sendSystemTouches();
    return;
  }
  auto app = plat::Application::sharedApplication();
  auto event = std::make_shared<plat::Event>(type);
  ++systemSends_;
  app->sendEvent(event);
  --systemSends_;
}

}  // namespace sim

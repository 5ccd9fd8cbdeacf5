#include "VMHelper/items/VMKeyTouchRecordItem.h"

#include <cstddef>
#include <vector>

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

namespace {
constexpr double kGapStep = 0.1;

bool hasFirstStep(const plat::Json& track) { return track.is_array() && !track.empty(); }

// The start as the recorder's float, widened: the gap arithmetic is in double.
double startOf(const plat::Json& track) { return plat::floatFor(track.front(), "wait"); }
}  // namespace

void VMKeyTouchRecordItem::init() {
  VMDragItem::init();
  setIdentity(
      F::kKeysConfig, F::kTouchRecord, "keytouchrecord", "手势模拟",
      "手势模拟：模拟与你录入的手势相同的操作，您可以用于模拟在多个位置同时点击、滑动等操作。(按键可放在屏幕任意"
      "位置)。");
  touchRecord_ = plat::Json::array();
}

bool VMKeyTouchRecordItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kTouchRecord);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  const plat::Json& touches = plat::valueRefFor(p, "touches");
  if (touches.is_array()) touchRecord_ = touches;
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyTouchRecordItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
}

void VMKeyTouchRecordItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

plat::Json VMKeyTouchRecordItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["detail"] = detail();
  p["touches"] = touchRecord_.is_array() ? touchRecord_ : plat::Json::array();
  p["speed"] = 1;
  return entryOf(F::kKeyType, keyType(), std::move(p));
}

template <class NewStart>
void VMKeyTouchRecordItem::moveStartsAfter(std::int32_t gap, NewStart newStart) {
  if (!touchRecord_.is_array()) return;
  // Every start as the list held it before the call: the shorter gap of a
  // track compares with its predecessor's old start.
  std::vector<double> starts;
  for (const plat::Json& track : touchRecord_) starts.push_back(hasFirstStep(track) ? startOf(track) : 0.0);
  for (std::size_t i = 0; i < touchRecord_.size(); ++i) {
    if (static_cast<std::int64_t>(i) <= gap) continue;
    plat::Json& track = touchRecord_[i];
    if (!hasFirstStep(track)) continue;
    const plat::Json& first = track.front();
    const double before = i == 0 ? 0.0 : starts[i - 1];
    plat::Json step = plat::Json::object();
    step["wait"] = newStart(starts[i], before);
    step["x"] = static_cast<double>(plat::floatFor(first, "x"));
    step["y"] = static_cast<double>(plat::floatFor(first, "y"));
    step["type"] = plat::integerFor(first, "type");
    track[0] = std::move(step);
  }
}

void VMKeyTouchRecordItem::plusIntervalTimeAtIndex(std::int32_t gap) {
  moveStartsAfter(gap, [](double start, double) { return start + kGapStep; });
}

void VMKeyTouchRecordItem::minusIntervalTimeAtIndex(std::int32_t gap) {
  moveStartsAfter(gap, [](double start, double before) {
    const double shorter = (start - before) - kGapStep;
    return shorter > 0 ? start - kGapStep : (start - kGapStep) - shorter;
  });
}

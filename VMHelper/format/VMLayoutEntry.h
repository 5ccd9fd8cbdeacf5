#pragma once
// One layout entry as the action kind it names reads it: the entry's
// parameters (the member named after its kind) and what the compiler knows of
// its place. A kind that cannot make an action of the entry refuses it with
// the reason; the compiler logs the reason with the entry's place and goes on
// with the next entry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"

class VMAction;

class VMLayoutEntry {
 public:
  // An entry that keeps its own parameters.
  explicit VMLayoutEntry(plat::Json parameters, std::int64_t keyId = -1)
      : own_(std::move(parameters)), parameters_(&own_), keyId_(keyId) {}
  // An entry that reads its parameters in place, as the compiler makes them:
  // the layout outlives the entry, and a copy of every entry's parameters
  // was a good share of a compile.
  static VMLayoutEntry inPlace(const plat::Json& parameters, std::int64_t keyId = -1) {
    return VMLayoutEntry(InPlace{}, parameters, keyId);
  }
  // Neither copied nor moved: `parameters_` may point at `own_`.
  VMLayoutEntry(const VMLayoutEntry&) = delete;
  VMLayoutEntry& operator=(const VMLayoutEntry&) = delete;

  // A dictionary, or null when the entry has none: then every parameter
  // reads as zero.
  const plat::Json& parameters() const { return *parameters_; }
  // For combination keys, the key pressed with the function key, whose slot
  // the action goes to; -1 elsewhere.
  std::int64_t keyId() const { return keyId_; }

  // Answers no action and keeps the reason ("\"down\" holds no point").
  std::shared_ptr<VMAction> refuse(std::string reason) {
    refusal_ = std::move(reason);
    return nullptr;
  }
  const std::string& refusal() const { return refusal_; }

  // Something of the entry left out while the rest binds ("\"points\" element
  // 2 is no point"); the compiler logs each with the entry's place.
  void note(std::string remark) { notes_.push_back(std::move(remark)); }
  const std::vector<std::string>& notes() const { return notes_; }

  // How a divided click touches the "x" and "y" of its points: the divided
  // click at their whole numbers (a fraction cut off), the divided
  // multi-click at their 32-bit floats.
  enum class Coordinates { Whole, Float };
  // The divided clicks' list under `key`, keeping only its points
  // (dictionaries): any other element would touch (0, 0), so it is left out
  // with a note. Their "x" and "y" are read here as the kind touches them
  // (kept as whole numbers for Whole), and one beyond the float range
  // refuses the entry, as any other coordinate does, whole or not. Anything
  // but a list is answered as it is.
  // A list longer than kMaxPoints refuses the entry (nothing): its points
  // could never all be down at once (VMTouchCenter::kMaxTouchesDown), and a
  // key that lifted only some of them would not be the key the layout
  // describes.
  static constexpr std::size_t kMaxPoints = 64;
  std::optional<plat::Json> pointList(std::string_view key, Coordinates coordinates);

  // While a kind reads the entry (the registry holds one around its
  // factory), every float the layout format reads reports here. A value
  // beyond the 32-bit range ("1e39") is infinite: a touch there reaches the
  // game as no point at all, so the registry refuses the entry. Kept in one
  // place so that no kind can forget the check.
  class Reading {
   public:
    explicit Reading(VMLayoutEntry& entry) : entry_(entry), outer_(current_) { current_ = &entry_; }
    ~Reading() { current_ = outer_; }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    VMLayoutEntry& entry_;
    VMLayoutEntry* outer_;
  };
  static void noteReal(std::string_view key, float value);
  // The first parameter read as an infinite or NaN float; "" when none.
  const std::string& nonFiniteKey() const { return nonFiniteKey_; }

 private:
  struct InPlace {};
  VMLayoutEntry(InPlace, const plat::Json& parameters, std::int64_t keyId) : parameters_(&parameters), keyId_(keyId) {}

  plat::Json own_;
  const plat::Json* parameters_;
  std::int64_t keyId_;
  std::string refusal_;
  std::string nonFiniteKey_;
  std::vector<std::string> notes_;
  static inline thread_local VMLayoutEntry* current_ = nullptr;
};

inline std::optional<plat::Json> VMLayoutEntry::pointList(std::string_view key, Coordinates coordinates) {
  const plat::Json& list = plat::valueRefFor(*parameters_, key);
  if (!list.is_array()) return list;
  if (list.size() > kMaxPoints) {
    refuse("\"" + std::string(key) + "\" holds " + std::to_string(list.size()) + " points, more than " +
           std::to_string(kMaxPoints));
    return std::nullopt;
  }
  plat::Json points = plat::Json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].is_object()) {
      plat::Json point = list[i];
      for (const char* axis : {"x", "y"}) {
        if (coordinates == Coordinates::Whole) point[axis] = VMLayoutFormat::integer(list[i], axis);
        static_cast<void>(VMLayoutFormat::real(list[i], axis));
      }
      points.push_back(std::move(point));
    } else
      note("\"" + std::string(key) + "\" element " + std::to_string(i) + " is no point");
  }
  return points;
}

inline void VMLayoutEntry::noteReal(std::string_view key, float value) {
  if (current_ && current_->nonFiniteKey_.empty() && !std::isfinite(value)) current_->nonFiniteKey_ = key;
}

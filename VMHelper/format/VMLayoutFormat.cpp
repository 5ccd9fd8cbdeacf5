#include "VMHelper/format/VMLayoutFormat.h"

#include <algorithm>
#include <array>
#include <utility>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "platform/foundation/Values.h"

// The alias every file of the library gives the format, at file level: a batch that meets it twice
// sees one declaration repeated, not two names.
using F = VMLayoutFormat;

namespace {

// What a record without a usable layout dictionary reads as.
const plat::Json kNoLayoutDictionary = plat::Json::object();

constexpr std::array<const char*, 18> kKeyKinds = {
    F::kNormal,           F::kMoba,        F::kMoba2Controller, F::kFire,        F::kMultiClick, F::kTwoPoint,
    F::kSmobaMap,         F::kFpsView,     F::kTouchReset,      F::kTouchRecord, F::kPressClick, F::kSwipeMode,
    F::kDivideMultiClick, F::kDivideClick, F::kSmobaScan,       F::kMfi,         F::kGs,         F::kGsCombineKey};
constexpr std::array<const char*, 4> kStickKinds = {F::kNormal, F::kFps, F::kMfi, F::kGs};
constexpr std::array<const char*, 3> kDpadKinds = {F::kNormal, F::kMfi, F::kGs};
constexpr std::array<const char*, 3> kMouseKinds = {F::kFps, F::kMfi, F::kGs};
constexpr std::array<const char*, 2> kWheelKinds = {F::kClick, F::kSwipeMode};
constexpr std::array<const char*, 2> kTouchpadKinds = {F::kNormal, F::kFps};
constexpr std::array<const char*, 5> kCombinedKinds = {F::kNormal, F::kTwoPoint, F::kMultiClick, F::kSwipeMode,
                                                       F::kSetting};

const std::array<F::Section, 7> kSections = {{
    {F::kKeysConfig, F::Shape::KeyedEntries, F::kKeyType, kKeyKinds},
    {F::kJoySticksConfig, F::Shape::KeyedEntries, F::kJoyStickType, kStickKinds},
    {F::kDpadsConfig, F::Shape::EntryList, F::kDpadType, kDpadKinds},
    {F::kMouseConfig, F::Shape::Members, F::kSpecialMode, kMouseKinds},
    {F::kTouchpadConfig, F::Shape::SingleEntry, F::kTouchpadMode, kTouchpadKinds},
    {F::kCombinedKeysConfig, F::Shape::EntryList, F::kCombinedType, kCombinedKinds},
    {F::kGlobalConfig, F::Shape::Members, nullptr, {}},
}};

}  // namespace

std::span<const VMLayoutFormat::Section> VMLayoutFormat::sections() { return kSections; }

const VMLayoutFormat::Section* VMLayoutFormat::sectionNamed(std::string_view name) {
  auto it = std::find_if(kSections.begin(), kSections.end(), [&](const Section& s) { return name == s.name; });
  return it == kSections.end() ? nullptr : &*it;
}

std::span<const char* const> VMLayoutFormat::wheelKinds() { return kWheelKinds; }

bool VMLayoutFormat::holdsKind(std::span<const char* const> kinds, std::string_view kind) {
  return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return kind == k; });
}

bool VMLayoutFormat::isRecord(const plat::Json& value) {
  return value.is_object() && (value.contains(kData) || value.contains(kInfo));
}

plat::Json VMLayoutFormat::layoutOf(const plat::Json& recordOrLayout) { return layoutIn(recordOrLayout); }

const plat::Json& VMLayoutFormat::layoutIn(const plat::Json& recordOrLayout) {
  if (!recordOrLayout.is_object()) return kNoLayoutDictionary;
  if (!isRecord(recordOrLayout)) return recordOrLayout;
  const plat::Json& data = plat::valueRefFor(recordOrLayout, kData);
  return data.is_object() ? data : kNoLayoutDictionary;
}

plat::Json VMLayoutFormat::asRecord(const plat::Json& recordOrLayout) {
  if (isRecord(recordOrLayout)) return recordOrLayout;
  return plat::Json{{kData, layoutOf(recordOrLayout)}};
}

plat::Json VMLayoutFormat::asRecord(plat::Json&& recordOrLayout) {
  if (isRecord(recordOrLayout)) return std::move(recordOrLayout);
  if (!recordOrLayout.is_object()) return asRecord(std::as_const(recordOrLayout));
  plat::Json record = plat::Json::object();
  record[kData] = std::move(recordOrLayout);
  return record;
}

VMLayoutFormat::Info VMLayoutFormat::infoOf(const plat::Json& record) {
  const plat::Json info = plat::valueFor(record, kInfo);
  return {plat::stringFor(info, kInfoName), plat::stringFor(info, kInfoType), plat::stringFor(info, kInfoKind)};
}

plat::Json VMLayoutFormat::emptyLayout() {
  plat::Json layout = plat::Json::object();
  layout[kKeysConfig] = plat::Json::object();
  layout[kJoySticksConfig] = plat::Json::object();
  layout[kMouseConfig] = plat::Json::object();
  layout[kDpadsConfig] = plat::Json::array();
  layout[kCombinedKeysConfig] = plat::Json::array();
  layout[kTouchpadConfig] = plat::Json::object();
  layout[kGlobalConfig] = plat::Json::object();
  return layout;
}

plat::Json VMLayoutFormat::sectionOf(const plat::Json& layout, std::string_view name) {
  return plat::valueFor(layout, name);
}

std::vector<std::pair<std::string, plat::Json>> VMLayoutFormat::keyedEntries(const plat::Json& section) {
  std::vector<std::pair<std::string, plat::Json>> entries;
  if (!section.is_object()) return entries;
  for (const auto& [member, entry] : section.items()) entries.emplace_back(member, entry);
  return entries;
}

std::vector<plat::Json> VMLayoutFormat::listedEntries(const plat::Json& section) {
  if (!section.is_array()) return {};
  return {section.begin(), section.end()};
}

std::string VMLayoutFormat::kindOf(const plat::Json& entry, std::string_view selector) {
  const plat::Json kind = plat::valueFor(entry, selector);
  return kind.is_string() ? kind.get<std::string>() : std::string();
}

plat::Json VMLayoutFormat::parametersOf(const plat::Json& entry, std::string_view kind) {
  return plat::valueFor(entry, kind);
}

float VMLayoutFormat::real(const plat::Json& parameters, std::string_view key) {
  const float value = plat::floatFor(parameters, key);
  VMLayoutEntry::noteReal(key, value);
  return value;
}

std::int64_t VMLayoutFormat::integer(const plat::Json& parameters, std::string_view key) {
  return plat::integerFor(parameters, key);
}

bool VMLayoutFormat::isOn(const plat::Json& parameters, std::string_view key) { return plat::boolFor(parameters, key); }

std::int64_t VMLayoutFormat::truncatedReal(const plat::Json& parameters, std::string_view key) {
  // Through the integer conversion so that huge values saturate instead of
  // overflowing the cast.
  return plat::integerValue(plat::Json(static_cast<double>(real(parameters, key))));
}

plat::Json VMLayoutFormat::object(const plat::Json& parameters, std::string_view key) {
  return plat::valueFor(parameters, key);
}

std::optional<std::int64_t> VMLayoutFormat::keyId(const plat::Json& value) {
  // An absent key reads as 0 like every other parameter, so writers write
  // "-1" for no key.
  const std::int64_t id = plat::integerValue(value);
  if (!isVMKeyId(id)) return std::nullopt;
  return id;
}

std::optional<std::int64_t> VMLayoutFormat::keyIdFor(const plat::Json& parameters, std::string_view key) {
  return keyId(plat::valueFor(parameters, key));
}

std::optional<std::int64_t> VMLayoutFormat::keyIdOfMember(std::string_view memberName) {
  // The text's own integer reading, as `keyId` gives a text, without making
  // a value of every member name of the keys section.
  const std::int64_t id = plat::integerValueText(memberName);
  if (!isVMKeyId(id)) return std::nullopt;
  return id;
}

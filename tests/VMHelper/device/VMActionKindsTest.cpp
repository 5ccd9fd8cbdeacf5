// The registry of action kinds is the one place a layout's kinds meet their
// action classes; these tests hold it against both sides.
#include "VMHelper/device/VMActionKinds.h"

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VMHelper/actions/VMAction.h"
#include "VMHelper/actions/keys/VMKeyMultiplePointTouchAction.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "support/WorldTest.h"

using F = VMLayoutFormat;
using Place = VMActionKinds::Place;

namespace {

constexpr Place kPlaces[] = {Place::Keys,   Place::Sticks,   Place::Dpads,        Place::Mouse,
                             Place::Wheels, Place::Touchpad, Place::CombinedKeys, Place::Global};

// Kinds the format holds that make no action of their own.
const std::set<std::pair<Place, std::string>> kNoAction = {
    {Place::Keys, F::kFire},             // only marks where a view control's fire key sits
    {Place::CombinedKeys, F::kSetting},  // names the function key, which the compiler reads itself
};

bool same(const char* a, const char* b) { return a && b ? std::string_view(a) == b : a == b; }

std::string nameOf(Place place, std::string_view kind) {
  return std::string(VMActionKinds::sectionOf(place)) + " " + std::string(kind);
}

std::vector<std::string> texts(std::span<const char* const> kinds) { return {kinds.begin(), kinds.end()}; }

// The kinds the layout format holds at a place. The wheel entries have a list
// of their own, and the global section names its one compiled entry by member
// instead of by a selector.
std::vector<std::string> formatKinds(Place place) {
  if (place == Place::Wheels) return texts(F::wheelKinds());
  if (place == Place::Global) return {F::kWzryLines};
  for (const auto& section : F::sections())
    if (same(section.name, VMActionKinds::sectionOf(place)) && same(section.selector, VMActionKinds::selectorOf(place)))
      return texts(section.kinds);
  return {};
}

}  // namespace

class VMActionKindsTest : public WorldTest {};

// Orders find their receivers by exact runtime class name, so every action a
// kind makes must carry its row's name and be known to the runtime as an action.
TEST_F(VMActionKindsTest, EveryKindMakesAnActionOfItsRowsRuntimeClassRegisteredAsAnAction) {
  const plat::Runtime& rt = world.process().runtime();
  for (const auto& kind : VMActionKinds::all()) {
    SCOPED_TRACE(nameOf(kind.place, kind.name));
    VMLayoutEntry entry(plat::Json(), 4);
    const auto action = VMActionKinds::makeAction(kind, entry);
    ASSERT_TRUE(action) << entry.refusal();
    EXPECT_EQ(action->className(), kind.className);
    EXPECT_TRUE(rt.hasClass(kind.className));
    EXPECT_EQ(rt.superclassOf(kind.className), "VMAction");
    EXPECT_EQ(action->permissions(), 1);
  }
}

TEST_F(VMActionKindsTest, AnActionIsMadeActiveOnceTheEntrysPropertiesAreSet) {
  const auto* divideClick = VMActionKinds::find(Place::Keys, F::kDivideClick);
  ASSERT_TRUE(divideClick);
  VMLayoutEntry entry(plat::Json::parse(R"({"points": [{"x": 1, "y": 2}, {"x": 3, "y": 4}]})"));

  const auto action =
      std::dynamic_pointer_cast<VMKeyMultiplePointTouchAction>(VMActionKinds::makeAction(*divideClick, entry));

  // The set-up gives every point of the layout its touch handle.
  ASSERT_TRUE(action);
  EXPECT_EQ(action->touchs().size(), 2u);
}

TEST_F(VMActionKindsTest, AKindThatRefusesItsEntryMakesNothingAndSaysWhy) {
  const auto* normal = VMActionKinds::find(Place::Keys, F::kNormal);
  ASSERT_TRUE(normal);
  VMLayoutEntry entry(plat::Json::parse(R"({"down": []})"));

  EXPECT_EQ(VMActionKinds::makeAction(*normal, entry), nullptr);
  EXPECT_EQ(entry.refusal(), R"("down" holds no point)");
}

// A misspelt row leaves the kind it meant without a row and names a kind the
// format does not hold; either way a layout's entries would be skipped
// silently.
TEST_F(VMActionKindsTest, EveryKindTheFormatHoldsHasOneRowUnlessItMakesNoActionByDesign) {
  for (const auto& section : F::sections()) {
    const auto place = std::find_if(std::begin(kPlaces), std::end(kPlaces), [&](Place p) {
      return same(section.name, VMActionKinds::sectionOf(p)) && same(section.selector, VMActionKinds::selectorOf(p));
    });
    EXPECT_NE(place, std::end(kPlaces)) << section.name << " has no place in the registry";
  }
  for (const Place place : kPlaces) {
    for (const auto& kind : formatKinds(place)) {
      SCOPED_TRACE(nameOf(place, kind));
      const bool noAction = kNoAction.count({place, kind}) != 0;
      EXPECT_EQ(VMActionKinds::find(place, kind) != nullptr, !noAction)
          << (noAction ? "makes no action, yet has a row" : "has no row");
    }
  }
}

TEST_F(VMActionKindsTest, EveryRowNamesAKindTheFormatHoldsAtItsPlaceAndOnlyOnce) {
  const auto rows = VMActionKinds::all();
  for (const auto& kind : rows) {
    SCOPED_TRACE(nameOf(kind.place, kind.name));
    const auto held = formatKinds(kind.place);
    EXPECT_TRUE(std::find(held.begin(), held.end(), kind.name) != held.end())
        << "the layout format holds no such kind there";
    EXPECT_EQ(kNoAction.count({kind.place, kind.name}), 0u);
    EXPECT_EQ(
        std::count_if(rows.begin(), rows.end(),
                      [&](const auto& other) { return other.place == kind.place && same(other.name, kind.name); }),
        1);
  }
}

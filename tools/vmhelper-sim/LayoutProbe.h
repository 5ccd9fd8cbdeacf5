#pragma once
// What the library's readers make of one layout record. There is no table of
// parameters to fall behind the readers: the record is compiled in all three
// output modes while every member the readers look up, and every text they
// read as a number, is watched (by the values themselves: the compile reads
// the record in place), and the editor's items read it and write it back.
// The layout check and the format's reference both learn the parameters so.
//
// Asked to, it also learns from the compile in one output mode which input
// reaches which entry (LayoutBinding): the layout check presses each input a
// layout binds (LayoutCheckPresses).
//
// A probe needs a simulated process (a world) to compile in; the library's
// log lines are caught, not shown.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VMHelper/core/VMGameKind.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"
#include "tools/vmhelper-sim/LayoutCheck.h"

namespace simtool {

// An input a layout binds, as a player presses it.
struct LayoutInput {
  enum class Kind { Key, Chord, Stick, Mouse, Wheel, Pad };
  Kind kind = Kind::Key;
  // The key (for a chord the key pressed with the function key), the stick,
  // the wheel's direction (0 up, 1 down); 0 for the mouse and the pad.
  std::int64_t id = 0;
  auto operator<=>(const LayoutInput&) const = default;
};

// An input that reaches an entry of the layout, as the compile bound them.
struct LayoutBinding {
  LayoutInput input;
  // The entry's place in the layout dictionary, as the compile names it:
  // its section and its member or index ({"keysConfig", "5"},
  // {"dpadsConfig", "0"}, {"touchpadConfig"}).
  std::vector<std::string> entry;
  // The entry's own input, whose press alone plays it: the slot of its
  // place, and for a kind with no slot of its own (a d-pad) the keys it
  // always binds. Not its own: what it only hears besides (a stick's slow
  // keys, the stick that aims a skill key, a view control's fire key).
  bool own = false;
  // The parameter that binds the key, where one does ("up"), and whether
  // the kind binds it always (a d-pad's directions, a touch pad's mode switch
  // and click keys) or only where the layout names a key (a stick's slow key).
  std::string parameter;
  bool always = false;
};

class LayoutProbe : public plat::ValueReads {
 public:
  // The names looked up in one object, each once, in the order first looked
  // up. An object is looked into name by name as its readers read it, so the
  // few names of most objects are searched as they stand.
  class Names {
   public:
    bool contains(std::string_view name) const;
    bool empty() const { return names_.empty(); }
    std::vector<std::string_view>::const_iterator begin() const { return names_.begin(); }
    std::vector<std::string_view>::const_iterator end() const { return names_.end(); }

   private:
    friend class LayoutProbe;
    static constexpr std::size_t kSearched = 16;
    // `name` is not there yet and lives as long as the probe.
    void add(std::string_view name);
    std::vector<std::string_view> names_;
    std::set<std::string_view> sorted_;  // beside them past kSearched
  };

  // Probes at once; `record` must stay as it is while the probe is asked.
  // With `bindingsIn`, also learns the compile's bindings in that mode.
  explicit LayoutProbe(std::shared_ptr<const plat::Json> record, std::optional<VMGameKind> bindingsIn = std::nullopt);
  LayoutProbe(const LayoutProbe&) = delete;
  LayoutProbe& operator=(const LayoutProbe&) = delete;

  // The names the compile looked up in `object` (a node of the record); none
  // when it looked up nothing there.
  const Names* namesOf(const plat::Json& object) const;
  // How the compile read `text` (a node of the record) as a number, if it did.
  std::optional<As> numberAs(const plat::Json& text) const;
  // How the compile read a node that is no text as a number otherwise than
  // it stands (a real as a whole number, true, null, a list, an object), if
  // it did.
  std::optional<As> otherAs(const plat::Json& value) const;
  // The layout dictionary the editor writes from the items it read.
  const plat::Json& written() const { return written_; }
  // The layout's controls as the editor's items read them.
  const std::vector<LayoutControl>& controls() const { return controls_; }
  // What the compile logged, each line once, in order.
  const std::vector<std::string>& log() const { return log_; }
  // Every input each entry's action sits in, in the order of the device's
  // slots (keys, chords, sticks, mouse, wheels, touch pad) and of the
  // compile within each; none unless asked for.
  const std::vector<LayoutBinding>& bindings() const { return bindings_; }

  // Every lookup and number of the compile comes here: kept cheap, as a
  // layout of many entries makes millions of them.
  void lookedUp(const plat::Json& dict, std::string_view key) override;
  void readAs(const plat::Json& text, As as) override { numbers_.try_emplace(&text, as); }
  void readOtherAs(const plat::Json& value, As as) override { others_.try_emplace(&value, as); }

 private:
  std::shared_ptr<const plat::Json> record_;
  // By the values' places, which stay as they are while the record does
  // (hashed: places are no names a layout could choose).
  std::unordered_map<const plat::Json*, Names> names_;
  std::unordered_map<const plat::Json*, As> numbers_;
  std::unordered_map<const plat::Json*, As> others_;
  // The readers look an object's names up one after another: the object
  // looked into last, and its names.
  const plat::Json* lastObject_ = nullptr;
  Names* lastNames_ = nullptr;
  // Each name looked up, once; the Names view them here.
  std::set<std::string, std::less<>> spelled_;
  plat::Json written_;
  std::vector<LayoutControl> controls_;
  std::vector<std::string> log_;
  std::vector<LayoutBinding> bindings_;
};

}  // namespace simtool

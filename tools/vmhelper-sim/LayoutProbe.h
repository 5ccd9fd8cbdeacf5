#pragma once
// What the library's readers make of one layout record. There is no table of
// parameters to fall behind the readers: the record is compiled in all three
// output modes while every member the readers look up, and every text they
// read as a number, is watched (by the values themselves: the compile reads
// the record in place), and the editor's items read it and write it back.
// The layout check and the format's reference both learn the parameters so.
//
// A probe needs a simulated process (a world) to compile in; the library's
// log lines are caught, not shown.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"
#include "tools/vmhelper-sim/LayoutCheck.h"

namespace simtool {

class LayoutProbe : public plat::ValueReads {
 public:
  // Probes at once; `record` must stay as it is while the probe is asked.
  explicit LayoutProbe(std::shared_ptr<const plat::Json> record);

  // The names the compile looked up in `object` (a node of the record); none
  // when it looked up nothing there.
  const std::set<std::string>* namesOf(const plat::Json& object) const;
  // How the compile read `text` (a node of the record) as a number, if it did.
  std::optional<As> numberAs(const plat::Json& text) const;
  // The layout dictionary the editor writes from the items it read.
  const plat::Json& written() const { return written_; }
  // The layout's controls as the editor's items read them.
  const std::vector<LayoutControl>& controls() const { return controls_; }
  // What the compile logged, each line once, in order.
  const std::vector<std::string>& log() const { return log_; }

  void lookedUp(const plat::Json& dict, std::string_view key) override { names_[&dict].emplace(key); }
  void readAs(const plat::Json& text, As as) override { numbers_.try_emplace(&text, as); }

 private:
  std::shared_ptr<const plat::Json> record_;
  std::map<const plat::Json*, std::set<std::string>> names_;
  std::map<const plat::Json*, As> numbers_;
  plat::Json written_;
  std::vector<LayoutControl> controls_;
  std::vector<std::string> log_;
};

}  // namespace simtool

#pragma once
// The layout format's reference (docs/layout-format.md), written from what
// the simulator checks layouts and scripts with, so that it follows them: the
// sections and kinds of the layout format (VMLayoutFormat), each kind's
// parameters as the library's readers look them up and the editor writes them
// back (LayoutProbe, as the layout check learns them), what each means
// (LayoutParameters), the key-name table and the keys of each simulated
// controller model. `vmhelper-sim --layout-reference` prints it; a test holds
// the committed file to it.
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "tools/vmhelper-sim/LayoutParameters.h"

namespace simtool {

struct LayoutReference {
  std::string text;  // Markdown
  // Where the meanings and the readers disagree: a parameter read or written
  // that has no meaning, a meaning of one nobody reads or writes, a kind of
  // the format without its parameters. The text is not to be kept while
  // there is any.
  std::vector<std::string> disagreements;
};

// Probes each kind of `kinds` in a simulated process of its own.
LayoutReference writeLayoutReference(const std::vector<KindParameters>& kinds = layoutKindParameters());

// The kind's parameters as its writers write them (the table's "written
// as"), and a layout dictionary of one entry of the kind with `parameters`:
// what the reference learns each kind from.
plat::Json writtenParametersOf(const KindParameters& kind);
plat::Json layoutOfOneEntry(const KindParameters& kind, const plat::Json& parameters);

}  // namespace simtool

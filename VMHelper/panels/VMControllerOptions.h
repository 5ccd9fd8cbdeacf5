#pragma once
// The inputs a key panel offers to drive its item (the MOBA skill key, the
// free-look key and the map key): chosen by the device kind of the layout
// used last (the usage record's "lastKind", read afresh each time), not by
// the controller connected now, so that the player can edit another kind's
// layout. Each option is a localised title standing for one controller code.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class SegmentedControl;
}

struct VMControllerOption {
  const char* title;
  const char* code;
};

namespace VMControllerOptions {

// Only the MOBA skill key may be aimed by two inputs at once.
enum class Combined { Offered, Left };

// The options of a device kind, in segment order; none for a kind outside
// "0".."5" (no layout used yet).
std::vector<VMControllerOption> forKind(std::string_view kind, Combined combined);
// The same for the device kind of the layout used last.
std::vector<VMControllerOption> forLastKind(Combined combined);
// The device kind of the layout used last; "" before any.
std::string lastKind();

// The segment that shows a code: the left input's codes ("0", "2") the first,
// the right input's ("1", "3") the second, the two-input codes ("4", "5")
// the third; a code with no segment among `count` options shows none.
long segmentOfCode(const std::optional<std::string>& code, std::size_t count);

// Replaces the control's segments with the options' localised titles and
// selects the one that shows `code`.
void fill(plat::SegmentedControl& control, const std::vector<VMControllerOption>& options,
          const std::optional<std::string>& code);

// The code the selected segment's title stands for, compared with the
// localised titles; none when nothing or an unknown title is selected.
std::optional<std::string> selectedCode(const plat::SegmentedControl& control);

}  // namespace VMControllerOptions

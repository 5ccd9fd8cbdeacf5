#include "tools/vmhelper-sim/SessionScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "VMHelper/core/VMKeyNames.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Utf8Text.h"
#include "platform/foundation/Values.h"
#include "tools/vmhelper-sim/ScriptBlocks.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimNumbers.h"

namespace simtool {

namespace {

// A stick reading may sit on the circle itself; allow for the decimals of a
// diagonal written as 0.7071.
constexpr double kUnitCircleSlack = 1e-3;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A type step's text: the line after the word "type" and the blanks that
// follow it, as written (blanks inside kept), less the blanks at its end.
std::string typedText(const std::string& raw, const std::vector<std::string>& words) {
  std::size_t at = raw.find(words[0]) + words[0].size();
  at = raw.find(words[1], at) + words[1].size();
  at = raw.find_first_not_of(" \t", at);
  const std::size_t end = raw.find_last_not_of(" \t");
  return at == std::string::npos ? std::string() : raw.substr(at, end + 1 - at);
}

// "--layout", "-h": an option of the command line, which no time or step
// is ("-5" is a time, if a bad one).
bool isOptionName(std::string_view word) { return word.starts_with("--") || word == "-h"; }

// The key the key-name table names `text` (exactly, else ignoring case); of
// keys sharing a name the lowest id `model` has, else the lowest id.
std::optional<std::int64_t> keyNamed(std::string_view text, const sim::SimControllerModel* model) {
  for (const bool exact : {true, false}) {
    std::optional<std::int64_t> any;
    for (std::int64_t id = 0; id < kVMKeyIdCount; ++id) {
      const std::string_view name = vmKeyNames()[static_cast<std::size_t>(id)].name;
      if (exact ? name != text : asciiLower(name) != asciiLower(text)) continue;
      if (!model || model->hasKey(id)) return id;
      if (!any) any = id;
    }
    if (any) return any;
  }
  return std::nullopt;
}

// Each step as --help gives it, with an example, for messages that say what
// to write.
struct StepForm {
  std::string_view name;
  std::string_view form;     // after the time
  std::string_view example;  // a whole line
};
constexpr StepForm kStepForms[] = {
    {"key", "key KEY down|up", "300 key 4 down"},
    {"stick", "stick ID X Y", "300 stick 0 1 0"},
    {"mouse", "mouse DX DY", "300 mouse 10 0"},
    {"wheel", "wheel up|down", "300 wheel up"},
    {"pad", "pad point X Y begin|move|end, or pad offset DX DY", "300 pad point 0.5 0 begin"},
    {"finger", "finger N X Y began|moved|ended", "300 finger 1 100 200 began"},
    {"type", "type TEXT", "300 type hello"},
    {"type-return", "type-return", "300 type-return"},
    {"connect", "connect NAME", "300 connect W5"},
    {"disconnect", "disconnect NAME (with --controller NAME: disconnect NAME off|away)", "300 disconnect W5 off"},
    {"sdk-connect", "sdk-connect NAME", "300 sdk-connect VM Brio"},
    {"sdk-disconnect", "sdk-disconnect NAME", "300 sdk-disconnect VM Brio"},
    {"bluetooth", "bluetooth off|on", "300 bluetooth off"},
    {"mode", "mode N", "300 mode 1"},
    {"assign", "assign ACTION KEY", "300 assign 0 A"},
};

// What new users write for a step, and the step each means; for a key, the
// state it means too.
struct StepWord {
  std::string_view word;
  std::string_view step;
  std::string_view state;
};
constexpr StepWord kStepWords[] = {
    {"press", "key", "down"}, {"hold", "key", "down"},      {"button", "key", "down"}, {"keydown", "key", "down"},
    {"release", "key", "up"}, {"keyup", "key", "up"},       {"touch", "finger", ""},   {"joystick", "stick", ""},
    {"axis", "stick", ""},    {"scroll", "wheel", ""},      {"touchpad", "pad", ""},   {"trackpad", "pad", ""},
    {"text", "type", ""},     {"unplug", "disconnect", ""}, {"plug", "connect", ""},
};

// The words steps choose from; written in another case, they are told so.
constexpr std::string_view kChoiceWords[] = {"down",  "up",    "point", "offset", "begin", "move", "end",
                                             "began", "moved", "ended", "off",    "on",    "away"};

const StepForm* stepForm(std::string_view name) {
  for (const auto& form : kStepForms)
    if (form.name == name) return &form;
  return nullptr;
}

// The step `word` most likely stands for: the step written in another case,
// a word for it, or one a letter or two away; and the key state a word for a
// key means.
struct MeantStep {
  const StepForm* form = nullptr;
  std::string_view state;
  bool caseOnly = false;  // the step itself, in another case
};
MeantStep meantStep(std::string_view word) {
  const std::string lower = asciiLower(word);
  if (const StepForm* form = stepForm(lower)) return {form, "", true};
  for (const auto& w : kStepWords)
    if (w.word == lower) return {stepForm(w.step), w.state, false};
  std::vector<std::string> names;
  for (const auto& form : kStepForms) names.emplace_back(form.name);
  if (const auto guess = likelyMeant(word, names)) return {stepForm(*guess), "", false};
  return {};
}

// The step as it was most likely meant, from the words after the step's own
// (`rest`): the step's name, then those words, a choice word in lower case;
// a key step gets the state its word means where none is written. Without
// words, the step's example.
std::string meantLine(const MeantStep& meant, const std::vector<std::string>& rest) {
  const std::string_view example = meant.form->example;
  if (rest.empty()) return std::string(example.substr(example.find(' ') + 1));
  std::string line(meant.form->name);
  bool state = false;
  for (const auto& word : rest) {
    const std::string lower = asciiLower(word);
    const bool choice = std::find(std::begin(kChoiceWords), std::end(kChoiceWords), lower) != std::end(kChoiceWords);
    state = state || choice;
    line += " " + excerpt(choice ? lower : word);
  }
  if (!state && !meant.state.empty()) line += " " + std::string(meant.state);
  return excerpt(line);
}

std::string stepNames() {
  std::string names;
  for (const auto& form : kStepForms) names += (names.empty() ? "" : ", ") + std::string(form.name);
  return names;
}

// "6s", "300ms", "1.5 s" written as a time: the milliseconds it means.
std::optional<double> timeWithUnit(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && (std::isdigit(static_cast<unsigned char>(text[digits])) != 0 || text[digits] == '.'))
    ++digits;
  const auto number = realText(text.substr(0, digits));
  const std::string unit = asciiLower(text.substr(digits));
  if (!number || digits == 0) return std::nullopt;
  if (unit == "ms") return *number;
  if (unit == "s" || unit == "sec" || unit == "secs") return *number * 1000;
  return std::nullopt;
}

// "0 上, 1 下, ...": the keys of ids `first` up to `end`.
std::string keysText(std::int64_t first, std::int64_t end) {
  std::string text;
  for (std::int64_t id = first; id < end; ++id)
    text += (text.empty() ? "" : ", ") + std::to_string(id) + " " +
            std::string(vmKeyNames()[static_cast<std::size_t>(id)].name);
  return text;
}

class LineReader {
 public:
  LineReader(const std::string& file, std::size_t line, std::vector<std::string> words)
      : file_(file), line_(line), words_(std::move(words)) {}

  [[noreturn]] void fail(const std::string& what) const { throw SimInputError(at(file_, line_, what)); }

  // The argument at `index`, or an error naming what was expected there and
  // the step's form.
  const std::string& word(std::size_t index, const char* expected) const {
    if (index >= words_.size()) {
      const StepForm* form = words_.size() > 1 ? stepForm(words_[1]) : nullptr;
      fail(std::string("missing ") + expected + " in \"" + excerpt(joined()) + "\"" +
           (form ? ": a " + std::string(form->name) + " step is \"T " + std::string(form->form) + "\", as in \"" +
                       std::string(form->example) + "\""
                 : std::string()));
    }
    return words_[index];
  }
  void noMoreThan(std::size_t count) const {
    if (words_.size() > count) fail("unexpected \"" + excerpt(words_[count]) + "\" in \"" + excerpt(joined()) + "\"");
  }
  std::int64_t integer(std::size_t index, const char* what) const {
    const std::string& text = word(index, what);
    const auto value = integerText(text);
    if (!value) fail(std::string(what) + " \"" + excerpt(text) + "\" is not a whole number");
    return *value;
  }
  double real(std::size_t index, const char* what) const {
    const std::string& text = word(index, what);
    const auto reading = readReal(text);
    if (reading.outOfRange) fail(std::string(what) + " \"" + excerpt(text) + "\" is out of range");
    if (!reading.value) fail(std::string(what) + " \"" + excerpt(text) + "\" is not a number");
    return *reading.value;
  }
  // The position of the word among `choices`.
  std::int64_t choice(std::size_t index, const char* what, std::initializer_list<const char*> choices) const {
    std::string listed;
    for (const char* c : choices) listed += (listed.empty() ? "" : "|") + std::string(c);
    if (index >= words_.size()) {
      // The line as it may be completed, with each choice.
      std::string lines;
      std::size_t left = choices.size();
      for (const char* c : choices)
        lines += "\"" + excerpt(joined()) + " " + c + "\"" + (--left > 1 ? ", " : left == 1 ? " or " : "");
      fail(std::string("missing ") + what + " in \"" + excerpt(joined()) + "\": write " + lines);
    }
    const std::string& text = words_[index];
    std::int64_t at = 0;
    for (const char* c : choices) {
      if (text == c) return at;
      if (asciiLower(text) == c)
        fail(std::string(what) + " \"" + excerpt(text) + "\" is written in lower case: \"" + c + "\"");
      ++at;
    }
    fail(std::string(what) + " \"" + excerpt(text) + "\" is not one of " + listed);
  }

  // A key by its id 0..176 or its name in the key-name table; a name that
  // several keys share is the lowest id the session's controller has.
  std::int64_t key(std::size_t index, const sim::SimControllerModel* model) const {
    const std::string& text = word(index, "key id");
    if (const auto id = integerText(text)) {
      if (!isVMKeyId(*id)) fail("key id " + excerpt(text) + " is outside 0.." + std::to_string(kVMKeyIdCount - 1));
      return *id;
    }
    // A key the controller lacks is named by the device check.
    if (const auto id = keyNamed(text, model)) return *id;
    std::vector<std::string> names;
    for (std::int64_t id = 0; id < kVMKeyIdCount; ++id)
      if (!model || model->hasKey(id)) names.emplace_back(vmKeyNames()[static_cast<std::size_t>(id)].name);
    // Key names are short and many differ by a digit: a letter away at most.
    const auto guess = likelyMeant(text, names, 1);
    const std::string meant =
        guess ? " (did you mean \"" + *guess + "\", key " + std::to_string(*keyNamed(*guess, model)) + "?)" : "";
    // With a controller, the names it answers to are the ones worth reading;
    // without, the pad's own keys, and where the rest are.
    fail("key \"" + excerpt(text) + "\" is neither a key id 0..176 nor a name of the key-name table" + meant +
         (model ? "; controller " + model->name + "'s keys are " + modelKeysText(*model)
                : "; a pad's keys are " + keysText(0, VMKeyLeftStickUp) +
                      "; vmhelper-sim --layout-reference lists every id and name, and with --controller NAME "
                      "this message lists that model's keys"));
  }

 private:
  std::string joined() const {
    std::string text;
    for (const auto& w : words_) text += (text.empty() ? "" : " ") + w;
    return text;
  }

  const std::string& file_;
  std::size_t line_;
  std::vector<std::string> words_;
};

// The most a report carries: the mouse's 16-bit movement, the touch pad's
// signed byte offsets.
constexpr double kLargestMouseStep = 32767;
constexpr double kLargestPadOffset = 127;

// Asked of any number a script may hold, up to a float's largest: a cast to
// an integer type would be undefined beyond that type's range.
bool isWhole(double value) { return std::trunc(value) == value; }

// A key the model presses with a stick (a direction key the SDK derives from
// the stick's movement): no key step reaches it, a stick step does.
std::string stickPressesKey(const std::vector<std::string>& words, const SessionStep& step,
                            const sim::SimControllerModel& model, std::int64_t stickId) {
  // A stick step that pushes the stick that way, or lets it go.
  static constexpr std::string_view kPushed[kVMStickDirectionCount] = {"0 -1", "0 1", "-1 0", "1 0"};
  static constexpr std::string_view kWays[kVMStickDirectionCount] = {"up", "down", "left", "right"};
  const auto direction = vmStickDirectionOfKey(step.id).direction;
  const std::string stick = stickId == VMStickLeft ? "left stick" : "right stick";
  return "controller " + model.name + " has no key " + std::to_string(step.id) + " (" +
         std::string(vmKeyNames()[static_cast<std::size_t>(step.id)].name) + ") of its own: the library makes it of " +
         "the " + stick + " pushed " + std::string(kWays[direction]) + "; write a stick step, such as \"" +
         excerpt(words[0]) + " stick " + std::to_string(stickId) + " " +
         std::string(step.pressed ? kPushed[direction] : "0 0") + "\"";
}

// A controller step of the session's controller device: the model must have
// the control, and its report must carry the values.
void checkDeviceStep(const LineReader& line, const std::vector<std::string>& words, const SessionStep& step,
                     const sim::SimControllerModel& model) {
  using Kind = SessionStep::Kind;
  const std::string device = "controller " + model.name;
  // Both values whole counts within what the report carries.
  const auto counts = [&](const char* what, std::size_t first, double limit) {
    const auto fits = [&](double v) { return isWhole(v) && v >= -limit && v <= limit; };
    if (!fits(step.x) || !fits(step.y))
      line.fail(std::string(what) + " " + excerpt(words[first]) + " " + excerpt(words[first + 1]) +
                " is not whole counts within -" + plat::describe(plat::Json(limit)) + ".." +
                plat::describe(plat::Json(limit)) + ", as the device reports them");
  };
  switch (step.kind) {
    case Kind::Key:
      if (const auto stickId = model.stickPressing(step.id)) line.fail(stickPressesKey(words, step, model, *stickId));
      if (!model.hasKey(step.id)) {
        // A number is a key id first, also where the model has a key of
        // that name ("1" on a keyboard): say which was taken and how to
        // write the other.
        if (const auto named = integerText(words[2]) ? keyNamed(words[2], &model) : std::nullopt;
            named && model.hasKey(*named))
          line.fail(device + " has no key id " + excerpt(words[2]) + " (" +
                    std::string(vmKeyNames()[static_cast<std::size_t>(step.id)].name) +
                    "): a number names a key by its id; its key named \"" + excerpt(words[2]) + "\" is id " +
                    std::to_string(*named) + ": write \"key " + std::to_string(*named) + " " + excerpt(words[3]) +
                    "\"");
        line.fail(device + " has no key " + excerpt(words[2]) + "; its keys are " + modelKeysText(model));
      }
      break;
    case Kind::Stick:
      if (!model.hasStick(step.id)) line.fail(device + " has no stick " + excerpt(words[2]));
      break;
    case Kind::Mouse:
      if (!model.mouse) line.fail(device + " has no mouse");
      counts("mouse step", 2, kLargestMouseStep);
      break;
    case Kind::Wheel:
      if (!model.wheel) line.fail(device + " has no wheel");
      break;
    case Kind::PadPoint:
      if (!model.touchPad && !model.touchSurface) line.fail(device + " has no touch pad");
      if (std::abs(step.x) > 1 || std::abs(step.y) > 1)
        line.fail("pad point " + excerpt(words[3]) + " " + excerpt(words[4]) +
                  " lies outside the touch pad (-1..1 each way)");
      break;
    case Kind::PadOffset:
      if (model.touchSurface) line.fail(device + "'s touch surface reports contacts only (pad point), no pad offset");
      if (!model.touchPad) line.fail(device + " has no touch pad");
      counts("pad offset", 3, kLargestPadOffset);
      break;
    default:
      break;
  }
}

}  // namespace

std::string modelKeysText(const sim::SimControllerModel& model) {
  std::string text;
  std::string bySticks;
  for (std::int64_t id = 0; id < kVMKeyIdCount; ++id) {
    if (!model.presses(id)) continue;
    std::string& list = model.hasKey(id) ? text : bySticks;
    list += (list.empty() ? "" : ", ") + std::to_string(id) + " " +
            std::string(vmKeyNames()[static_cast<std::size_t>(id)].name);
  }
  if (!bySticks.empty()) text += "; by its sticks (stick steps): " + bySticks;
  return text;
}

std::string readInputFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw SimInputError(path.string() + ": no such file");
  if (!std::filesystem::is_regular_file(path, ec)) throw SimInputError(path.string() + ": is not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SimInputError(path.string() + ": cannot be read");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw SimInputError(path.string() + ": cannot be read");
  return text;
}

std::ifstream openInputFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw SimInputError(path.string() + ": no such file");
  if (!std::filesystem::is_regular_file(path, ec)) throw SimInputError(path.string() + ": is not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SimInputError(path.string() + ": cannot be read");
  return in;
}

ScriptSummary checkScript(const std::filesystem::path& path, plat::Size screen,
                          const sim::SimControllerModel* controller) {
  std::ifstream file = openInputFile(path);
  ScriptBlocks blocks(file);
  std::istream in(&blocks);
  SessionScript script(in, path.string(), screen, controller);
  ScriptSummary summary;
  while (script.next()) {
  }
  summary.steps = script.stepsRead();
  summary.lastMs = script.lastMs();
  summary.blocks = blocks.blocks();
  // Given a script, a run that plays nothing is a mistake (an empty file, a
  // script of comments); a run without one is asked for by leaving it out.
  if (summary.steps == 0)
    throw SimInputError(path.string() +
                        ": holds no step, only blank lines and comments: a script has one step a line, \"T STEP "
                        "ARGS\", as in \"300 key 4 down\" (see --help)");
  return summary;
}

SessionScript::SessionScript(std::istream& in, std::string file, plat::Size screen,
                             const sim::SimControllerModel* controller)
    : in_(in), file_(std::move(file)), screen_(screen), controller_(controller) {}

std::optional<SessionStep> SessionScript::next() {
  std::string raw;
  while (std::getline(in_, raw)) {
    ++line_;
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    // Scripts written on other systems end their lines with "\r\n", and some
    // editors put a byte-order mark before the first line (the layout reader
    // skips it too).
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (line_ == 1 && raw.starts_with(kByteOrderMark)) raw.erase(0, kByteOrderMark.size());
    std::istringstream in(raw);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;

    const LineReader line(file_, line_, words);
    // What new users give in a script's place, or write into one, answered
    // before the time is read, which their first word never is.
    if (stepsRead_ == 0 && (words[0].starts_with('{') || words[0].starts_with('[')))
      line.fail(
          "this looks like a JSON layout, not a session script: give a layout with --layout FILE (a script "
          "has one step a line, \"T STEP ARGS\"; see --help)");
    for (const std::string* word : {&words[0], words.size() > 1 ? &words[1] : nullptr})
      if (word && isOptionName(*word))
        line.fail("\"" + excerpt(*word) + "\" is an option: options go on the command line (vmhelper-sim " +
                  excerpt(*word) + " ... --script FILE), a script holds steps only, \"T STEP ARGS\" (see --help)");
    SessionStep step;
    step.line = line_;
    for (std::size_t i = 1; i < words.size(); ++i) step.text += (i > 1 ? " " : "") + words[i];
    step.text = excerpt(step.text);
    if (const RealReading time = readReal(words[0]); !time.value && !time.outOfRange) {
      // A time with a unit, a line without its time, or no time at all.
      if (const auto ms = timeWithUnit(words[0]))
        line.fail("time \"" + excerpt(words[0]) +
                  "\" is not a number: times are milliseconds, written without a "
                  "unit: \"" +
                  plat::describe(plat::Json(*ms)) + "\"");
      if (const MeantStep meant = meantStep(words[0]); meant.form)
        line.fail(std::string("a line starts with its time in milliseconds since the library was loaded, then the "
                              "step") +
                  (meant.caseOnly ? ", in lower case" : "") + ": write \"T " +
                  meantLine(meant, std::vector<std::string>(words.begin() + 1, words.end())) +
                  "\", T the time (as in \"" + std::string(meant.form->example) + "\")");
      line.fail("time \"" + excerpt(words[0]) +
                "\" is not a number: a line is \"T STEP ARGS\", T in milliseconds since the library was loaded (see "
                "--help)");
    }
    step.ms = line.real(0, "time");
    if (step.ms < 0) line.fail("the time " + excerpt(words[0]) + " is before the library was loaded (0 ms)");
    if (step.ms > kLongestMs) line.fail("the time " + excerpt(words[0]) + " is beyond a day of virtual time");
    if (step.ms < lastMs_)
      line.fail("the time " + excerpt(words[0]) + " goes backwards (the step before is at " +
                plat::describe(plat::Json(lastMs_)) + " ms)");

    const std::string& name = line.word(1, "step");
    if (name == "key") {
      step.kind = SessionStep::Kind::Key;
      step.id = line.key(2, controller_);
      step.pressed = line.choice(3, "key state", {"down", "up"}) == 0;
      line.noMoreThan(4);
    } else if (name == "stick") {
      step.kind = SessionStep::Kind::Stick;
      step.id = line.integer(2, "stick id");
      if (!isVMStickId(step.id))
        line.fail("stick id " + excerpt(words[2]) + " is outside 0.." + std::to_string(kVMStickIdCount - 1));
      step.x = line.real(3, "stick x");
      step.y = line.real(4, "stick y");
      if (step.x * step.x + step.y * step.y > 1 + kUnitCircleSlack)
        line.fail("stick position " + excerpt(words[3]) + " " + excerpt(words[4]) + " lies outside the unit circle");
      line.noMoreThan(5);
    } else if (name == "mouse") {
      step.kind = SessionStep::Kind::Mouse;
      step.x = line.real(2, "mouse dx");
      step.y = line.real(3, "mouse dy");
      line.noMoreThan(4);
    } else if (name == "wheel") {
      step.kind = SessionStep::Kind::Wheel;
      // Choices are listed in the order of their codes' numbers, here and for the pad states.
      step.direction = plat::fromCode<VMScrollDirection>(line.choice(2, "wheel direction", {"up", "down"}));
      line.noMoreThan(3);
    } else if (name == "pad") {
      const std::int64_t what = line.choice(2, "pad step", {"point", "offset"});
      step.kind = what == 0 ? SessionStep::Kind::PadPoint : SessionStep::Kind::PadOffset;
      step.x = line.real(3, what == 0 ? "pad x" : "pad dx");
      step.y = line.real(4, what == 0 ? "pad y" : "pad dy");
      if (what == 0) {
        step.padState = plat::fromCode<VMTouchpadPointState>(line.choice(5, "pad state", {"begin", "move", "end"}));
        line.noMoreThan(6);
      } else {
        line.noMoreThan(5);
      }
    } else if (name == "finger") {
      step.kind = SessionStep::Kind::Finger;
      step.id = line.integer(2, "finger number");
      if (step.id < 1 || step.id > kLastFinger)
        line.fail("finger number " + excerpt(words[2]) + " is outside 1.." + std::to_string(kLastFinger) +
                  " (no screen senses more fingers at once; a number is free again once its finger is up)");
      step.x = line.real(3, "finger x");
      step.y = line.real(4, "finger y");
      if (step.x < 0 || step.y < 0 || step.x > screen_.width || step.y > screen_.height)
        line.fail("finger point " + excerpt(words[3]) + " " + excerpt(words[4]) + " lies outside the screen");
      step.phase = static_cast<SessionStep::FingerPhase>(line.choice(5, "finger phase", {"began", "moved", "ended"}));
      line.noMoreThan(6);
      const bool down = fingersDown_.contains(step.id);
      if (step.phase == SessionStep::FingerPhase::Began && down)
        line.fail("finger " + excerpt(words[2]) + " is already down");
      if (step.phase != SessionStep::FingerPhase::Began && !down)
        line.fail("finger " + excerpt(words[2]) + " is not down");
      if (step.phase == SessionStep::FingerPhase::Began) fingersDown_.insert(step.id);
      if (step.phase == SessionStep::FingerPhase::Ended) fingersDown_.erase(step.id);
    } else if (controller_ && (name == "connect" || name == "disconnect")) {
      step.kind = name == "connect" ? SessionStep::Kind::Connect : SessionStep::Kind::Disconnect;
      step.name = line.word(2, "controller name");
      if (step.name != controller_->name)
        line.fail("controller \"" + excerpt(step.name) + "\" is not the session's controller " + controller_->name +
                  " (sdk-" + name + " tells the device SDK of a controller without a device)");
      if (step.kind == SessionStep::Kind::Disconnect) {
        step.away = line.choice(3, "how the controller leaves", {"off", "away"}) == 1;
        line.noMoreThan(4);
      } else {
        line.noMoreThan(3);
      }
      if (step.kind == SessionStep::Kind::Connect && deviceOn_)
        line.fail("controller " + step.name + " is already on and in range");
      if (step.kind == SessionStep::Kind::Disconnect && !deviceOn_)
        line.fail("controller " + step.name + " is already off or out of range");
      deviceOn_ = step.kind == SessionStep::Kind::Connect;
    } else if (name == "connect" || name == "disconnect" || name == "sdk-connect" || name == "sdk-disconnect") {
      const bool connect = name == "connect" || name == "sdk-connect";
      if (name.starts_with("sdk-"))
        step.kind = connect ? SessionStep::Kind::SdkConnect : SessionStep::Kind::SdkDisconnect;
      else
        step.kind = connect ? SessionStep::Kind::Connect : SessionStep::Kind::Disconnect;
      line.word(2, "controller name");
      for (std::size_t i = 2; i < words.size(); ++i) step.name += (i > 2 ? " " : "") + words[i];
      if (step.name.size() > kLongestControllerName)
        line.fail("controller name \"" + excerpt(step.name) + "\" is longer than " +
                  std::to_string(kLongestControllerName) + " characters");
      const bool known = connected_.contains(step.name);
      // How a controller device leaves, written without one.
      if (name == "disconnect" && !known && words.size() > 3 && (words.back() == "off" || words.back() == "away")) {
        const sim::SimControllerModel* model = sim::findSimControllerModel(words[2]);
        line.fail("\"" + words.back() + "\" tells how the session's controller device leaves, and there is none" +
                  (model ? ": give --controller " + model->name + " to have " + model->name +
                               (words.back() == "off" ? " switched off" : " go out of range")
                         : std::string(" (--controller NAME)")) +
                  "; without --controller, \"disconnect NAME\" removes a controller that \"connect NAME\" told "
                  "the device SDK of");
      }
      if (connect && known) line.fail("controller \"" + excerpt(step.name) + "\" is already connected");
      if (!connect && !known) line.fail("controller \"" + excerpt(step.name) + "\" is not connected");
      if (connect)
        connected_.insert(step.name);
      else
        connected_.erase(step.name);
    } else if (name == "bluetooth") {
      step.kind = SessionStep::Kind::Bluetooth;
      step.on = line.choice(2, "Bluetooth state", {"off", "on"}) == 1;
      line.noMoreThan(3);
      if (step.on == bluetoothOn_) line.fail(std::string("Bluetooth is already ") + (step.on ? "on" : "off"));
      bluetoothOn_ = step.on;
    } else if (name == "mode") {
      step.kind = SessionStep::Kind::Mode;
      step.id = line.integer(2, "output mode");
      if (step.id < 0 || step.id > 2) line.fail("output mode " + excerpt(words[2]) + " is outside 0..2");
      line.noMoreThan(3);
    } else if (name == "assign") {
      step.kind = SessionStep::Kind::Assign;
      step.id = line.integer(2, "action id");
      if (step.id < 0 || step.id > kLastActionId)
        line.fail("action id " + excerpt(words[2]) + " is outside 0.." + std::to_string(kLastActionId));
      step.key = line.key(3, controller_);
      line.noMoreThan(4);
    } else if (name == "type") {
      step.kind = SessionStep::Kind::Type;
      line.word(2, "text to type");
      step.name = typedText(raw, words);
      if (step.name.size() > kLongestTypedText)
        line.fail("the text to type is longer than " + std::to_string(kLongestTypedText) + " bytes");
      if (!plat::utf8::isValid(step.name)) line.fail("the text to type is not UTF-8");
    } else if (name == "type-return") {
      step.kind = SessionStep::Kind::TypeReturn;
      line.noMoreThan(2);
    } else {
      const MeantStep meant = meantStep(name);
      const std::string written =
          meant.form
              ? excerpt(words[0]) + " " + meantLine(meant, std::vector<std::string>(words.begin() + 2, words.end()))
              : std::string();
      if (meant.caseOnly)
        line.fail("step \"" + excerpt(name) + "\" is written in lower case, as are its words: write \"" + written +
                  "\"");
      if (meant.form)
        line.fail("unknown step \"" + excerpt(name) + "\" (did you mean " + std::string(meant.form->name) +
                  "?): write \"" + written + "\"; a " + std::string(meant.form->name) + " step is \"T " +
                  std::string(meant.form->form) + "\"");
      line.fail("unknown step \"" + excerpt(name) + "\": the steps are " + stepNames() + " (see --help)");
    }
    if (controller_ && step.isControllerEvent()) checkDeviceStep(line, words, step, *controller_);
    ++stepsRead_;
    lastMs_ = step.ms;
    return step;
  }
  if (in_.bad()) throw SimInputError(file_ + ": cannot be read");
  return std::nullopt;
}

}  // namespace simtool

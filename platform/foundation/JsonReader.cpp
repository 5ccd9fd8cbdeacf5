#include "platform/foundation/JsonReader.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "platform/foundation/InputLimits.h"

namespace plat {

namespace {

// Where the brackets outside strings first nest deeper than `limit`, 1-based;
// 0 when they never do. One pass, no recursion: this is what makes the
// parser's recursive work safe afterwards.
std::size_t firstTooDeep(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > limit) return i + 1;
        break;
      case ']':
      case '}':
        // Unbalanced closers are the parser's to report.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return 0;
}

// The parser's message without its exception tag and position, which the
// error carries apart.
std::string parserWords(const std::string& what) {
  std::string words = what;
  if (words.rfind("[json.exception.", 0) == 0) {
    const auto close = words.find("] ");
    if (close != std::string::npos) words.erase(0, close + 2);
  }
  for (const char* preamble : {"parse error at line ", "parse error: "}) {
    if (words.rfind(preamble, 0) != 0) continue;
    const auto colon = words.find(": ");
    if (colon != std::string::npos) words.erase(0, colon + 2);
    break;
  }
  return words;
}

// Builds the value as the library's own parser would (ordered keys, the last
// of repeated keys wins) and keeps the first fault with its position instead
// of throwing it. Every value read counts against the limit on values, built
// or not: past it the read stops, with at most the limit built.
//
// With a member path it builds only the containers on that path and the value
// at its end: everything else is read (and checked) but never stands in
// memory.
//
// An object's members are gathered with their keys and become the object
// when it closes, at its size (jsonObjectOf): the object keeps each key
// const, so growing it a member at a time would copy every value already in
// it, whole (a layout record's values are deep, and a default-layouts answer
// holds thousands).
class ValueBuilder {
 public:
  explicit ValueBuilder(Json& root, std::span<const std::string_view> path = {}) : root_(root), path_(path) {}

  bool null() { return counted() && place(Json()); }
  bool boolean(bool v) { return counted() && place(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return counted() && place(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return counted() && place(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return counted() && place(Json(v)); }
  bool string(Json::string_t& v) { return counted() && place(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return counted() && place(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return counted() && open(true); }
  bool key(Json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return counted() && open(false); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
    fault_ = position;
    words_ = parserWords(e.what());
    return false;
  }

  std::size_t fault() const { return fault_; }
  const std::string& words() const { return words_; }
  bool tooManyValues() const { return values_ > limits::kMaxJsonValues; }
  std::size_t values() const { return values_; }

 private:
  struct Container {
    bool isObject = false;
    Json array = Json::array();
    std::vector<std::pair<Json::string_t, Json>> members;
    // The key of the member being built inside this object.
    Json::string_t keyOfOpenMember;

    Json finish() { return isObject ? jsonObjectOf(std::move(members)) : std::move(array); }
  };

  // NO, which ends the read, once the text holds more values than the limit.
  bool counted() { return ++values_ <= limits::kMaxJsonValues; }

  void add(Json v, Json::string_t key) {
    if (open_.empty()) {
      root_ = std::move(v);
      return;
    }
    Container& container = open_.back();
    if (container.isObject)
      container.members.emplace_back(std::move(key), std::move(v));
    else
      container.array.push_back(std::move(v));
  }
  // YES when a value read now belongs to what is built: the root, anything
  // below the path's end, or the member the path names next.
  bool keeps() const {
    const std::size_t depth = open_.size();
    if (skipping_ > 0) return false;
    if (depth == 0 || depth > path_.size()) return true;
    return open_.back().isObject && key_ == path_[depth - 1];
  }
  bool place(Json v) {
    if (keeps()) add(std::move(v), std::move(key_));
    return true;
  }
  bool open(bool isObject) {
    if (!keeps()) {
      ++skipping_;
      return true;
    }
    if (!open_.empty() && open_.back().isObject) open_.back().keyOfOpenMember = std::move(key_);
    open_.emplace_back().isObject = isObject;
    return true;
  }
  bool close() {
    if (skipping_ > 0) {
      --skipping_;
      return true;
    }
    Json finished = open_.back().finish();
    open_.pop_back();
    add(std::move(finished), open_.empty() ? Json::string_t() : std::move(open_.back().keyOfOpenMember));
    return true;
  }

  Json& root_;
  std::span<const std::string_view> path_;
  std::vector<Container> open_;
  std::size_t skipping_ = 0;  // containers open below one that is not built
  std::size_t values_ = 0;
  Json::string_t key_;
  std::size_t fault_ = 0;
  std::string words_;
};

std::size_t lineOf(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  const std::size_t end = byte > 0 ? std::min(byte - 1, text.size()) : 0;
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

JsonReading refused(JsonReadError::Kind kind, std::string_view what, std::string detail, std::size_t byte,
                    std::string_view text) {
  JsonReading r;
  r.error = JsonReadError{kind, std::string(what), std::move(detail), byte, byte > 0 ? lineOf(text, byte) : 0};
  return r;
}

}  // namespace

Json jsonObjectOf(std::vector<std::pair<std::string, Json>> members) {
  // A repeated key's last value goes to its first member, and the others are
  // left out. Small objects (most of a layout's) compare their few keys;
  // larger ones find their repeated keys by sorting: n log n comparisons
  // whatever the keys are (a hash table's chains could be made as long as
  // the object by keys chosen for it).
  constexpr std::size_t kComparedUpTo = 16;
  // The members left out: bits of a word for small objects, which are read
  // by the thousand and so take nothing from the heap for it.
  const bool few = members.size() <= kComparedUpTo;
  std::uint32_t fewRepeated = 0;
  static_assert(kComparedUpTo <= 32);
  std::vector<bool> manyRepeated(few ? 0 : members.size(), false);
  const auto isRepeated = [&](std::size_t i) { return few ? (fewRepeated >> i & 1U) != 0 : manyRepeated[i]; };
  const auto leaveOut = [&](std::size_t i) {
    if (few)
      fewRepeated |= std::uint32_t{1} << i;
    else
      manyRepeated[i] = true;
  };
  bool anyRepeated = false;
  const auto repeatOf = [&](std::size_t later, std::size_t first) {
    members[first].second = std::move(members[later].second);
    leaveOut(later);
    anyRepeated = true;
  };
  if (few) {
    for (std::size_t i = 1; i < members.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (!isRepeated(j) && members[j].first == members[i].first) {
          repeatOf(i, j);
          break;
        }
  } else {
    std::vector<std::size_t> byKey(members.size());
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    // Equal keys in the order they came.
    std::sort(byKey.begin(), byKey.end(), [&](std::size_t a, std::size_t b) {
      const int order = members[a].first.compare(members[b].first);
      return order != 0 ? order < 0 : a < b;
    });
    for (std::size_t first = 0; first < byKey.size();) {
      std::size_t end = first + 1;
      while (end < byKey.size() && members[byKey[end]].first == members[byKey[first]].first) ++end;
      if (end - first > 1) repeatOf(byKey[end - 1], byKey[first]);
      for (std::size_t later = first + 1; later + 1 < end; ++later) leaveOut(byKey[later]);
      first = end;
    }
  }
  Json object = Json::object();
  // The order-keeping map's own insertion looks for the key first, member by
  // member: its list is filled directly, the keys being known distinct.
  auto& list = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
  list.reserve(members.size());
  for (std::size_t i = 0; i < members.size(); ++i)
    if (!anyRepeated || !isRepeated(i)) list.emplace_back(std::move(members[i].first), std::move(members[i].second));
  return object;
}

std::string JsonReadError::message() const { return what + ": " + detail; }

std::string JsonReadError::summary() const {
  switch (kind) {
    case Kind::TooLarge:
      return what + ": larger than " + std::to_string(limits::kMaxJsonBytes) + " bytes";
    case Kind::TooDeep:
      return what + ": nested deeper than " + std::to_string(limits::kMaxNesting) + " levels";
    case Kind::TooManyValues:
      return what + ": holds more than " + std::to_string(limits::kMaxJsonValues) + " values";
    case Kind::Malformed:
      break;
  }
  return what + ": not well-formed JSON";
}

JsonReading readJson(std::string_view text, std::string_view what) { return readJsonMember(text, what, {}); }

JsonReading readJsonMember(std::string_view text, std::string_view what, std::span<const std::string_view> path) {
  using Kind = JsonReadError::Kind;
  if (text.size() > limits::kMaxJsonBytes)
    return refused(Kind::TooLarge, what,
                   "too large: " + std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(limits::kMaxJsonBytes) + " a JSON text may have",
                   0, text);
  if (const std::size_t at = firstTooDeep(text, limits::kMaxNesting))
    return refused(Kind::TooDeep, what,
                   "arrays and objects nest deeper than " + std::to_string(limits::kMaxNesting) + " levels", at, text);

  Json value;
  ValueBuilder builder(value, path);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    if (builder.tooManyValues())
      return refused(Kind::TooManyValues, what,
                     "holds more than the " + std::to_string(limits::kMaxJsonValues) + " values a JSON text may have",
                     0, text);
    return refused(Kind::Malformed, what, builder.words(), builder.fault(), text);
  }
  JsonReading r;
  r.value = std::move(value);
  r.values = builder.values();
  return r;
}

bool holdsMoreValuesThan(const Json& value, std::size_t count) {
  std::size_t values = 0;
  std::vector<const Json*> pending{&value};
  while (!pending.empty()) {
    const Json* item = pending.back();
    pending.pop_back();
    if (++values > count) return true;
    if (item->is_structured())
      for (const auto& child : *item) pending.push_back(&child);
  }
  return false;
}

bool nestsDeeperThan(const Json& value, std::size_t levels) {
  if (!value.is_structured()) return false;
  if (levels == 0) return true;
  std::vector<std::pair<const Json*, std::size_t>> pending{{&value, 1}};
  while (!pending.empty()) {
    const auto [container, depth] = pending.back();
    pending.pop_back();
    for (const auto& item : *container) {
      if (!item.is_structured()) continue;
      if (depth + 1 > levels) return true;
      pending.emplace_back(&item, depth + 1);
    }
  }
  return false;
}

}  // namespace plat

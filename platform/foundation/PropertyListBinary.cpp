// The binary form: read here by its object table, and written here, every
// value an object of its own (see PropertyList.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListForms.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/Utf8Text.h"

namespace plat::plist::forms {

namespace {

constexpr std::string_view kBinaryMagic = "bplist00";
// Six unused bytes, the widths of offsets and of references, then the number
// of objects, the top one's and where the offsets begin, eight bytes each.
constexpr std::size_t kTrailerBytes = 32;

// --- Binary, by its object table ---------------------------------------------

std::optional<std::uint64_t> bigEndian(std::string_view doc, std::uint64_t at, std::uint64_t bytes) {
  if (bytes == 0 || bytes > 8 || at > doc.size() || doc.size() - at < bytes) return std::nullopt;
  std::uint64_t v = 0;
  for (std::uint64_t k = 0; k < bytes; ++k) v = (v << 8) | static_cast<unsigned char>(doc[at + k]);
  return v;
}

// A binary document, read here rather than by libplist, whose reader keeps a
// date in whole seconds of 32 bits and an integer's width where no reader can
// ask for it. It takes what libplist takes and no more: booleans, integers of
// 1, 2, 4, 8 (signed) and 16 bytes (of which the last 8, unsigned), reals of
// 4 and 8 bytes, dates, data, ASCII and UTF-16 texts, arrays, sets (as
// arrays) and dictionaries keyed by texts.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view doc) : doc_(doc) {}

  std::optional<Json> read(std::string& error) {
    error = check();
    if (!error.empty()) return std::nullopt;
    return value(top_, error);
  }

 private:
  // Nesting, values and texts of a binary document, walked without recursion
  // over its object table. Objects reached again count again, as they are
  // copied into each place; their measures are kept, so the walk itself
  // stays linear. Their bytes count again too: a file can name one long text
  // a million times, and the value read would hold every copy. A list that
  // shares nothing holds no more bytes than its file, so the file's limit
  // bounds both.
  std::string check() {
    if (doc_.size() < kBinaryMagic.size() + kTrailerBytes) return "a truncated binary property list";
    const std::uint64_t trailer = doc_.size() - kTrailerBytes;
    offsetSize_ = static_cast<unsigned char>(doc_[trailer + 6]);
    refSize_ = static_cast<unsigned char>(doc_[trailer + 7]);
    const std::uint64_t objects = *bigEndian(doc_, trailer + 8, 8);
    const std::uint64_t top = *bigEndian(doc_, trailer + 16, 8);
    table_ = *bigEndian(doc_, trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || objects == 0 || top >= objects ||
        table_ < 8 || table_ > trailer || objects > (trailer - table_) / offsetSize_)
      return "a binary property list with a broken trailer";
    // Every object is a value or a dictionary's key, and a dictionary has no
    // more keys than values.
    if (objects > 2 * limits::kMaxPropertyListValues) return kTooMany;
    objects_ = objects;
    top_ = top;
    height_.assign(objects, 0);
    values_.assign(objects, 0);
    bytes_.assign(objects, 0);
    state_.assign(objects, kNew);
    return walk(top);
  }

  enum State : std::uint8_t { kNew, kOpen, kDone };
  struct Object {
    unsigned type = 0;
    std::uint64_t count = 0;
    std::uint64_t body = 0;  // where its bytes or references begin
  };
  struct Frame {
    std::uint64_t index;
    Object object;
    std::uint64_t references;
    std::uint64_t next = 0;
    std::uint64_t height = 0;  // deepest child
    std::uint64_t values = 1;  // itself
    std::uint64_t bytes = 0;   // of the texts and data inside
  };

  static bool isContainer(unsigned type) { return type == 0xA || type == 0xC || type == 0xD; }

  std::optional<Object> objectAt(std::uint64_t index) const {
    const auto offset = bigEndian(doc_, table_ + index * offsetSize_, offsetSize_);
    if (!offset || *offset < 8 || *offset >= table_) return std::nullopt;
    const auto marker = static_cast<unsigned char>(doc_[*offset]);
    Object o{static_cast<unsigned>(marker >> 4), static_cast<std::uint64_t>(marker & 0x0F), *offset + 1};
    const bool counted = isContainer(o.type) || (o.type >= 0x4 && o.type <= 0x7);
    if (counted && o.count == 0x0F) {
      // The count follows as an integer object: marker 0x1n, then 2^n bytes.
      const auto intMarker = bigEndian(doc_, o.body, 1);
      if (!intMarker || (*intMarker >> 4) != 0x1 || (*intMarker & 0x0F) > 3) return std::nullopt;
      const std::uint64_t bytes = std::uint64_t{1} << (*intMarker & 0x0F);
      const auto count = bigEndian(doc_, o.body + 1, bytes);
      if (!count) return std::nullopt;
      o.count = *count;
      o.body += 1 + bytes;
    }
    if (o.body > table_) return std::nullopt;
    return o;
  }

  std::uint64_t referencesOf(const Object& o) const {
    if (!isContainer(o.type)) return 0;
    return o.type == 0xD ? o.count * 2 : o.count;  // a dictionary's keys, then its values
  }

  // ASCII (0x5) and UTF-16 (0x6) texts become keys and strings; libplist
  // takes a NUL in either, and aborts reading it back as a key.
  std::string checkText(const Object& o) const {
    const std::uint64_t room = table_ - o.body;
    if (o.type == 0x5 || o.type == 0x7) {
      if (o.count > room) return "a string past the end of the objects";
      const std::string_view text = doc_.substr(o.body, o.count);
      if (o.type == 0x5 && std::any_of(text.begin(), text.end(), [](char c) { return c == 0 || (c & 0x80); }))
        return kBadText;
      if (o.type == 0x7 && !isCleanText(text)) return kBadText;
    } else if (o.type == 0x6) {
      if (o.count > room / 2) return "a string past the end of the objects";
      bool expectLow = false;
      for (std::uint64_t k = 0; k < o.count; ++k) {
        const std::uint64_t unit = *bigEndian(doc_, o.body + 2 * k, 2);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (unit == 0 || low != expectLow) return kBadText;
        expectLow = high;
      }
      if (expectLow) return kBadText;
    }
    return {};
  }

  // Adds a measured child to its parent, the one its last reference named;
  // `path` counts the containers down to the parent. A dictionary's keys are
  // no values, as in the XML form and as the writers count them.
  std::string fold(Frame& parent, std::uint64_t child, std::size_t path) {
    parent.height = std::max(parent.height, height_[child]);
    if (path + height_[child] > limits::kMaxNesting) return kTooDeep;
    const bool isKey = parent.object.type == 0xD && parent.next <= parent.object.count;
    // Refused before its values, uncounted, would be built.
    if (isKey && height_[child] != 0) return "a dictionary key that is not a text";
    if (!isKey) parent.values += values_[child];
    if (parent.values > limits::kMaxPropertyListValues) return kTooMany;
    parent.bytes += bytes_[child];
    if (parent.bytes > limits::kMaxPropertyListBytes) return kTooLong;
    return {};
  }

  std::string open(std::uint64_t index, std::vector<Frame>& path) {
    const auto o = objectAt(index);
    if (!o) return "a binary property list with an object out of place";
    if (!isContainer(o->type)) {
      if (std::string fault = checkText(*o); !fault.empty()) return fault;
      state_[index] = kDone;
      values_[index] = 1;
      // As the file holds them; within the file, so no sum of a million overflows.
      if (o->type >= 0x4 && o->type <= 0x7) bytes_[index] = o->type == 0x6 ? o->count * 2 : o->count;
      if (bytes_[index] > limits::kMaxPropertyListBytes) return kTooLong;
      return {};
    }
    // Checked before it is doubled for a dictionary, which could wrap it round.
    const std::uint64_t perMember = o->type == 0xD ? 2 : 1;
    if (o->count > (table_ - o->body) / refSize_ / perMember) return "a container past the end of the objects";
    const std::uint64_t references = referencesOf(*o);
    if (path.size() + 1 > limits::kMaxNesting) return kTooDeep;
    state_[index] = kOpen;
    path.push_back(Frame{index, *o, references});
    return {};
  }

  std::string walk(std::uint64_t top) {
    std::vector<Frame> path;
    if (std::string fault = open(top, path); !fault.empty()) return fault;
    while (!path.empty()) {
      Frame& frame = path.back();
      if (frame.next < frame.references) {
        const auto child = bigEndian(doc_, frame.object.body + frame.next++ * refSize_, refSize_);
        if (!child || *child >= objects_) return "a binary property list refers to an object that is not there";
        if (state_[*child] == kOpen) return "a binary property list contains itself";
        if (state_[*child] == kNew) {
          if (std::string fault = open(*child, path); !fault.empty()) return fault;
          if (state_[*child] == kOpen) continue;  // measured once its own children are
        }
        if (std::string fault = fold(path.back(), *child, path.size()); !fault.empty()) return fault;
        continue;
      }
      const Frame done = frame;
      path.pop_back();
      state_[done.index] = kDone;
      height_[done.index] = done.height + 1;
      values_[done.index] = done.values;
      bytes_[done.index] = done.bytes;
      if (!path.empty())
        if (std::string fault = fold(path.back(), done.index, path.size()); !fault.empty()) return fault;
    }
    return {};
  }

  // The object's bytes, when they lie before the offset table.
  std::optional<std::string_view> bytesOf(const Object& o, std::uint64_t bytes) const {
    if (bytes > table_ - o.body) return std::nullopt;
    return doc_.substr(o.body, bytes);
  }

  static std::string utf8OfUtf16(std::string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t k = 0; k + 1 < units.size(); k += 2) {
      std::uint32_t unit = *bigEndian(units, k, 2);
      // Surrogates come in pairs: the walk checked it.
      if (unit >= 0xD800 && unit <= 0xDBFF && k + 3 < units.size()) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (*bigEndian(units, k + 2, 2) - 0xDC00);
        k += 2;
      }
      appendUtf8(text, unit);
    }
    return text;
  }

  // Recursive, but only over objects whose nesting the walk has measured.
  std::optional<Json> value(std::uint64_t index, std::string& error) const {
    const auto o = objectAt(index);
    if (!o) {
      error = "a binary property list with an object out of place";
      return std::nullopt;
    }
    const auto past = [&error]() -> std::optional<Json> {
      error = "a value past the end of the objects";
      return std::nullopt;
    };
    switch (o->type) {
      case 0x0:
        if (o->count == 0x8 || o->count == 0x9) return Json(o->count == 0x9);
        break;
      case 0x1: {
        if (o->count > 4) break;
        const auto bytes = bytesOf(*o, std::uint64_t{1} << o->count);
        if (!bytes) return past();
        // Fewer than 8 bytes are never negative, 8 are signed, and 16 are
        // written for what is beyond the signed 64 bits.
        const std::uint64_t v =
            *bigEndian(*bytes, bytes->size() == 16 ? 8 : 0, std::min<std::size_t>(8, bytes->size()));
        if (bytes->size() == 16 && v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
          return Json(v);
        return Json(static_cast<std::int64_t>(v));
      }
      case 0x2:
      case 0x3: {
        if (o->count != 3 && !(o->type == 0x2 && o->count == 2)) break;
        const auto bytes = bytesOf(*o, std::uint64_t{1} << o->count);
        if (!bytes) return past();
        const std::uint64_t bits = *bigEndian(*bytes, 0, bytes->size());
        double d = 0;
        if (bytes->size() == 4) {
          float f = 0;
          const auto narrow = static_cast<std::uint32_t>(bits);
          std::memcpy(&f, &narrow, sizeof f);
          d = f;
        } else {
          std::memcpy(&d, &bits, sizeof d);
        }
        if (o->type == 0x2) return Json(d);
        if (!isDateInRange(d)) {
          error = kDateOutOfRange;
          return std::nullopt;
        }
        return date(d);
      }
      case 0x4: {
        const auto bytes = bytesOf(*o, o->count);
        if (!bytes) return past();
        return Json::binary(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
      }
      case 0x5:
        return Json(std::string(doc_.substr(o->body, o->count)));  // checked by the walk
      case 0x6:
        return Json(utf8OfUtf16(doc_.substr(o->body, o->count * 2)));
      case 0xA:
      case 0xC:
      case 0xD: {
        const bool isDict = o->type == 0xD;
        std::vector<std::pair<std::string, Json>> members;
        Json out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        // At most a million: the walk counted every child.
        if (isDict) {
          members.reserve(o->count);
        } else {
          items.reserve(o->count);
        }
        const auto child = [&](std::uint64_t slot) { return *bigEndian(doc_, o->body + slot * refSize_, refSize_); };
        for (std::uint64_t k = 0; k < o->count; ++k) {
          std::optional<Json> key;
          if (isDict) {
            key = value(child(k), error);
            if (!key) return std::nullopt;
            if (!key->is_string()) {
              error = "a dictionary key that is not a text";
              return std::nullopt;
            }
          }
          auto item = value(child(isDict ? o->count + k : k), error);
          if (!item) return std::nullopt;
          if (isDict) {
            members.emplace_back(std::move(key->get_ref<std::string&>()), std::move(*item));
          } else {
            items.push_back(std::move(*item));
          }
        }
        if (isDict) return jsonObjectOf(std::move(members));
        return out;
      }
      default:
        break;
    }
    error = "a value property lists of this kind do not hold";
    return std::nullopt;
  }

  std::string_view doc_;
  unsigned offsetSize_ = 0;
  unsigned refSize_ = 0;
  std::uint64_t table_ = 0;
  std::uint64_t objects_ = 0;
  std::uint64_t top_ = 0;
  std::vector<std::uint64_t> height_;
  std::vector<std::uint64_t> values_;
  std::vector<std::uint64_t> bytes_;
  std::vector<State> state_;
};

// --- Binary, written -----------------------------------------------------------

// Bytes of a big-endian number that holds every value up to `largest`.
std::size_t widthFor(std::uint64_t largest) {
  return largest <= 0xFF ? 1 : largest <= 0xFFFF ? 2 : largest <= 0xFFFFFFFF ? 4 : 8;
}

// Where binary objects go: into a document, or only counted, to learn what a
// value would cost a file without writing it.
class BinaryOut {
 public:
  explicit BinaryOut(std::string* text) : text_(text) {}
  void put(char c) {
    ++bytes_;
    if (text_) *text_ += c;
  }
  void put(std::string_view s) {
    bytes_ += s.size();
    if (text_) text_->append(s);
  }
  // A number of `bytes` bytes, big-endian.
  void number(std::uint64_t v, std::size_t bytes) {
    bytes_ += bytes;
    if (text_)
      for (std::size_t k = bytes; k > 0; --k) *text_ += static_cast<char>(v >> (8 * (k - 1)) & 0xFF);
  }
  bool counts() const { return !text_; }
  void counted(std::size_t bytes) { bytes_ += bytes; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::string* text_;
  std::size_t bytes_ = 0;
};

// Each object's marker and bytes; a container's references follow it, as
// the writer numbers its children.
struct BinaryObjects {
  static void marker(BinaryOut& out, unsigned type, std::uint64_t count) {
    if (count < 0xF) {
      out.put(static_cast<char>(type << 4 | count));
      return;
    }
    out.put(static_cast<char>(type << 4 | 0xF));
    integer(out, count);
  }

  static void integer(BinaryOut& out, std::uint64_t v) {
    const std::size_t bytes = widthFor(v);
    out.put(static_cast<char>(0x10 | (bytes == 1 ? 0 : bytes == 2 ? 1 : bytes == 4 ? 2 : 3)));
    out.number(v, bytes);
  }

  // ASCII as it stands; anything else as UTF-16, every character a unit but
  // those beyond the first plane (four bytes in UTF-8), which are two.
  static void text(BinaryOut& out, std::string_view s) {
    const auto beyond = s.begin() + static_cast<std::ptrdiff_t>(utf8::asciiLength(s));
    if (beyond == s.end()) {
      marker(out, 0x5, s.size());
      out.put(s);
      return;
    }
    std::size_t units = static_cast<std::size_t>(beyond - s.begin());
    for (auto at = beyond; at != s.end(); ++at) {
      const auto byte = static_cast<unsigned char>(*at);
      if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;  // not a continuation byte
    }
    marker(out, 0x6, units);
    if (out.counts()) {
      out.counted(2 * units);
      return;
    }
    // UTF-8 that isPropertyList has checked.
    for (std::size_t i = 0; i < s.size();) {
      const auto lead = static_cast<unsigned char>(s[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      std::uint32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
      for (std::size_t k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      i += length;
      if (cp >= 0x10000) {
        out.number(0xD800 + ((cp - 0x10000) >> 10), 2);
        out.number(0xDC00 + ((cp - 0x10000) & 0x3FF), 2);
      } else {
        out.number(cp, 2);
      }
    }
  }

  static void eightBytes(BinaryOut& out, unsigned markerByte, double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    out.put(static_cast<char>(markerByte));
    out.number(bits, 8);
  }

  // A real and a date keep their eight bytes as they are: -0 stays -0, and a
  // date its fraction of a second.
  static void value(BinaryOut& out, const Json& v) {
    switch (v.type()) {
      case Json::value_t::boolean:
        out.put(static_cast<char>(v.get<bool>() ? 0x09 : 0x08));
        return;
      case Json::value_t::number_integer:
      case Json::value_t::number_unsigned: {
        const bool isUnsigned = v.is_number_unsigned();
        const std::uint64_t u = isUnsigned ? v.get<std::uint64_t>() : static_cast<std::uint64_t>(v.get<std::int64_t>());
        if (isUnsigned && u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
          // Beyond the signed 64 bits: sixteen bytes, the first eight zero.
          out.put(static_cast<char>(0x14));
          out.number(0, 8);
          out.number(u, 8);
        } else if (!isUnsigned && v.get<std::int64_t>() < 0) {
          out.put(static_cast<char>(0x13));
          out.number(u, 8);
        } else {
          integer(out, u);
        }
        return;
      }
      case Json::value_t::number_float:
        eightBytes(out, 0x23, v.get<double>());
        return;
      case Json::value_t::string:
        text(out, v.get_ref<const std::string&>());
        return;
      case Json::value_t::binary:
        if (const auto seconds = dateSeconds(v)) {
          eightBytes(out, 0x33, *seconds);
        } else {
          marker(out, 0x4, v.get_binary().size());
          out.put(std::string_view(reinterpret_cast<const char*>(v.get_binary().data()), v.get_binary().size()));
        }
        return;
      case Json::value_t::array:
        marker(out, 0xA, v.size());
        return;
      case Json::value_t::object:
        marker(out, 0xD, v.size());
        return;
      default:
        return;  // isPropertyList lets nothing else through
    }
  }

  // How many references follow the value's marker: a dictionary's keys, then
  // its values.
  static std::uint64_t references(const Json& v) { return v.is_object() ? 2 * v.size() : v.is_array() ? v.size() : 0; }
};

// The binary form, every value and key an object of its own (no sharing),
// numbered breadth first so that each object's children are numbered as it
// is written. A document holds its magic, its objects, a reference to each
// object but the top one (each is in one container), an offset per object
// and the trailer.
std::string binaryDocument(const Json& value) {
  // Every value and key, in the order they are numbered.
  struct Item {
    const Json* value;
    const std::string* key;
  };
  std::vector<Item> items{{&value, nullptr}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Json* v = items[i].value;
    if (!v || !v->is_structured()) continue;
    if (v->is_object()) {
      for (const auto& [key, child] : v->items()) items.push_back({nullptr, &key});
      for (const auto& [key, child] : v->items()) items.push_back({&child, nullptr});
    } else {
      for (const auto& child : *v) items.push_back({&child, nullptr});
    }
  }
  const std::size_t refSize = widthFor(items.size() - 1);
  std::string text(kBinaryMagic);
  BinaryOut out(&text);
  std::vector<std::uint64_t> offsets;
  offsets.reserve(items.size());
  std::uint64_t next = 1;  // the number of the next child
  for (const Item& item : items) {
    offsets.push_back(text.size());
    if (item.key) {
      BinaryObjects::text(out, *item.key);
      continue;
    }
    BinaryObjects::value(out, *item.value);
    for (std::uint64_t k = BinaryObjects::references(*item.value); k > 0; --k) out.number(next++, refSize);
  }
  const std::uint64_t table = text.size();
  const std::size_t offsetSize = widthFor(table);
  for (const std::uint64_t offset : offsets) out.number(offset, offsetSize);
  out.number(0, 6);
  out.put(static_cast<char>(offsetSize));
  out.put(static_cast<char>(refSize));
  out.number(items.size(), 8);
  out.number(0, 8);
  out.number(table, 8);
  return text;
}

}  // namespace

bool isBinaryDocument(std::string_view doc) { return doc.starts_with(kBinaryMagic); }

std::optional<Json> readBinary(std::string_view doc, std::string& error) { return BinaryReader(doc).read(error); }

std::string writeBinary(const Json& value) {
  std::string text = binaryDocument(value);
  if (text.size() > limits::kMaxPropertyListBytes) return {};
  return text;
}

// The member's key and every value and key inside it, each an object, but
// without the references and offsets, whose width the whole file decides.
Cost binaryMemberCost(std::string_view key, const Json& value) {
  BinaryOut counted(nullptr);
  Cost cost;
  cost.members = 1;
  BinaryObjects::text(counted, key);
  ++cost.objects;
  const auto count = [&](const Json& v) {
    BinaryObjects::value(counted, v);
    ++cost.values;
    ++cost.objects;
  };
  count(value);
  // Without recursion; a member that holds no container (most do not) takes
  // no list.
  if (value.is_structured()) {
    std::vector<const Json*> containers{&value};
    while (!containers.empty()) {
      const Json* v = containers.back();
      containers.pop_back();
      const auto child = [&](const Json& c) {
        count(c);
        if (c.is_structured()) containers.push_back(&c);
      };
      if (v->is_object()) {
        for (const auto& [childKey, c] : v->items()) {
          BinaryObjects::text(counted, childKey);
          ++cost.objects;
          child(c);
        }
      } else {
        for (const auto& c : *v) child(c);
      }
    }
  }
  cost.bytes = counted.bytes();
  return cost;
}

// The document binaryDocument writes of the dictionary, to the byte: its
// references and offsets take the widths its number of objects and its
// offset table's place call for.
bool binaryDictionaryFits(const Cost& members) {
  if (members.values >= limits::kMaxPropertyListValues) return false;  // the dictionary is one more
  BinaryOut top(nullptr);
  BinaryObjects::marker(top, 0xD, members.members);
  const std::uint64_t objects = members.objects + 1;
  const std::uint64_t table = kBinaryMagic.size() + top.bytes() + members.bytes + (objects - 1) * widthFor(objects - 1);
  return table + objects * widthFor(table) + kTrailerBytes <= limits::kMaxPropertyListBytes;
}

}  // namespace plat::plist::forms

#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/Utf8Text.h"

namespace plat::plist {

namespace {

struct PlistDeleter {
  void operator()(plist_t p) const { plist_free(p); }
};
using Owned = std::unique_ptr<void, PlistDeleter>;

const std::string kTooDeep = "nested deeper than " + std::to_string(limits::kMaxNesting) + " levels";
const std::string kTooMany = "more than " + std::to_string(limits::kMaxPropertyListValues) + " values";
const std::string kBadText = "a string or key holds a NUL byte or is not UTF-8";

bool isCleanText(std::string_view s) { return s.find('\0') == std::string_view::npos && utf8::isValid(s); }

// --- XML, by its tags ------------------------------------------------------

bool isValueTag(std::string_view name) {
  for (std::string_view tag : {"array", "dict", "string", "integer", "real", "true", "false", "data", "date"})
    if (name == tag) return true;
  return false;
}

// The character an entity of a string or key names, appended to `out`; why
// not, when it names none. The forms XML writers use: the five named ones and
// character references in decimal or hexadecimal.
std::string appendEntity(std::string_view entity, std::string& out) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [name, c] : kNamed)
    if (entity == name) {
      out += c;
      return {};
    }
  const std::string unknown = "an entity that names no character in a string or key";
  if (entity.size() < 2 || entity[0] != '#') return unknown;
  const bool hex = entity[1] == 'x' || entity[1] == 'X';
  const std::string_view digits = entity.substr(hex ? 2 : 1);
  if (digits.empty()) return unknown;
  std::uint32_t cp = 0;
  for (const char c : digits) {
    const int d = c >= '0' && c <= '9'          ? c - '0'
                  : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                : -1;
    if (d < 0) return unknown;
    cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    if (cp > 0x10FFFF) return unknown;
  }
  if (cp == 0) return unknown;
  if (cp >= 0xD800 && cp <= 0xDFFF) return kBadText;
  appendUtf8(out, cp);
  return {};
}

// Text of a string or key with its entities resolved, as one CDATA section
// (two where the text holds the section's end).
std::string resolvedText(std::string_view text, std::string& out) {
  std::string resolved;
  resolved.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      const auto next = text.find('&', i);
      const auto end = next == std::string_view::npos ? text.size() : next;
      resolved.append(text, i, end - i);
      i = end;
      continue;
    }
    const auto semicolon = text.find(';', i);
    if (semicolon == std::string_view::npos) return "an entity that names no character in a string or key";
    if (std::string fault = appendEntity(text.substr(i + 1, semicolon - i - 1), resolved); !fault.empty()) return fault;
    i = semicolon + 1;
  }
  out += "<![CDATA[";
  for (std::size_t at = 0;;) {
    const auto end = resolved.find("]]>", at);
    if (end == std::string::npos) {
      out.append(resolved, at);
      break;
    }
    out.append(resolved, at, end + 2 - at);
    out += "]]><![CDATA[";
    at = end + 2;
  }
  out += "]]>";
  return {};
}

// Members of a container in one array of the document given to libplist (its
// arrays' first allocation).
constexpr std::size_t kXmlChunk = 128;

// An XML document checked by its tags outside comments, CDATA and
// declarations (its nesting and values, and that dictionaries hold keys and
// values in turn), and written anew for libplist in a form it reads in linear
// time: its XML reader looks every key of a dictionary up among those read
// before, in time that grows with them (keys of one hash, which are easy to
// make, all fall in one chain), and moves the rest of a string at each entity
// it resolves. So every dictionary becomes an array that begins with <true/>
// (an array, with <false/>), its keys strings, and the entities of strings
// and keys are resolved here, into CDATA; fromMarked reads the marks back.
// The members follow the mark in arrays of kXmlChunk each: libplist grows an
// array by a fixed step, and an allocator that copies a block at every
// growth would copy a long array as many times as it has steps.
//
// A literal NUL is refused here: XML has none, and libplist would keep it
// inside a key, where reading the key aborts.
std::string rewriteXml(std::string_view doc, std::string& out) {
  if (doc.find('\0') != std::string_view::npos) return "a NUL byte in an XML property list";
  struct Open {
    bool isDict;
    bool expectsKey;
    std::size_t children;
  };
  std::vector<Open> open;
  std::size_t values = 0;
  out.clear();
  out.reserve(doc.size() + doc.size() / 8);
  // Inside a string or key: the element's name, and where its text began.
  std::string_view textElement;
  std::string pendingText;
  bool textNeedsResolving = false;
  std::size_t i = 0;
  std::size_t copiedTo = 0;  // what before it is in `out` or dropped
  const auto copyTo = [&](std::size_t at) {
    if (!textElement.empty()) {
      pendingText.append(doc.substr(copiedTo, at - copiedTo));
      textNeedsResolving =
          textNeedsResolving || doc.substr(copiedTo, at - copiedTo).find('&') != std::string_view::npos;
    } else {
      out.append(doc.substr(copiedTo, at - copiedTo));
    }
    copiedTo = at;
  };
  // Text of a string or key up to here goes out, resolved where it has to be.
  const auto flushText = [&]() -> std::string {
    if (pendingText.empty()) return {};
    if (textNeedsResolving) {
      if (std::string fault = resolvedText(pendingText, out); !fault.empty()) return fault;
    } else {
      out += pendingText;
    }
    pendingText.clear();
    textNeedsResolving = false;
    return {};
  };
  const auto skipPast = [&](std::size_t from, std::string_view end) {
    const auto at = doc.find(end, from);
    return at == std::string_view::npos ? doc.size() : at + end.size();
  };
  while ((i = doc.find('<', i)) != std::string_view::npos) {
    copyTo(i);
    const std::string_view rest = doc.substr(i);
    if (rest.starts_with("<!--")) {
      // Dropped: inside a string it would only split the text.
      i = copiedTo = skipPast(i + 4, "-->");
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      const std::size_t end = skipPast(i + 9, "]]>");
      if (!textElement.empty()) {
        if (std::string fault = flushText(); !fault.empty()) return fault;
      }
      out.append(doc.substr(i, end - i));
      i = copiedTo = end;
      continue;
    }
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      if (!textElement.empty()) return "an element inside a string or key";
      const std::size_t end = skipPast(i + 2, rest.starts_with("<?") ? "?>" : ">");
      out.append(doc.substr(i, end - i));
      i = copiedTo = end;
      continue;
    }
    const std::size_t tagStart = i;
    const bool closing = rest.starts_with("</");
    const std::size_t nameStart = i + (closing ? 2 : 1);
    std::size_t nameEnd = nameStart;
    while (nameEnd < doc.size() && std::isalpha(static_cast<unsigned char>(doc[nameEnd]))) ++nameEnd;
    const auto close = doc.find('>', nameEnd);
    if (close == std::string_view::npos) {
      out.append(doc.substr(i));  // unfinished: libplist refuses it
      return {};
    }
    // A name that goes on past its letters ("<dict2>") is none of the above.
    const bool nameEnds = std::string_view(" \t\r\n/>").find(doc[nameEnd]) != std::string_view::npos;
    const std::string_view name = nameEnds ? doc.substr(nameStart, nameEnd - nameStart) : std::string_view();
    const bool selfClosing = !closing && doc[close - 1] == '/';
    i = copiedTo = close + 1;

    if (!textElement.empty()) {
      if (!closing || name != textElement) return "an element inside a string or key";
      if (std::string fault = flushText(); !fault.empty()) return fault;
      out += "</string>";
      textElement = {};
      continue;
    }
    if (closing) {
      const bool isDict = name == "dict";
      if (isDict || name == "array") {
        if (open.empty() || open.back().isDict != isDict) return "a closing tag that does not match";
        open.pop_back();
        out += "</array></array>";
      } else {
        out.append(doc.substr(tagStart, close + 1 - tagStart));
      }
      continue;
    }
    // As libplist reads a dictionary: a key, then any value (a key there is a
    // string, as it is outside dictionaries), in turn; a last key without its
    // value is left out. So every key but one in a key slot is a value, and
    // counts as one.
    const bool isKey = name == "key";
    bool isValue = isKey || isValueTag(name);
    if (isValue && !open.empty()) {
      Open& parent = open.back();
      if (parent.isDict) {
        if (parent.expectsKey && !isKey) return "a member of a dictionary without its key";
        if (parent.expectsKey && selfClosing) return "a key without its name";
        isValue = !parent.expectsKey;
        parent.expectsKey = !parent.expectsKey;
      }
      if (parent.children > 0 && parent.children % kXmlChunk == 0) out += "</array><array>";
      ++parent.children;
    }
    if (isValue && ++values > limits::kMaxPropertyListValues) return kTooMany;
    const bool container = name == "array" || name == "dict";
    if (container) {
      out += name == "dict" ? "<array><true/>" : "<array><false/>";
      if (selfClosing) {
        out += "</array>";
      } else {
        if (open.size() + 1 > limits::kMaxNesting) return kTooDeep;
        open.push_back({name == "dict", true, 0});
        out += "<array>";
      }
    } else if (isKey || name == "string") {
      out += selfClosing ? "<string/>" : "<string>";
      if (!selfClosing) textElement = name;
    } else {
      out.append(doc.substr(tagStart, close + 1 - tagStart));
    }
  }
  copyTo(doc.size());
  if (!textElement.empty()) out += pendingText;  // unfinished: libplist refuses it
  return {};
}

// --- Binary, by its object table ---------------------------------------------

std::optional<std::uint64_t> bigEndian(std::string_view doc, std::uint64_t at, std::uint64_t bytes) {
  if (bytes == 0 || bytes > 8 || at > doc.size() || doc.size() - at < bytes) return std::nullopt;
  std::uint64_t v = 0;
  for (std::uint64_t k = 0; k < bytes; ++k) v = (v << 8) | static_cast<unsigned char>(doc[at + k]);
  return v;
}

class BinaryCheck {
 public:
  explicit BinaryCheck(std::string_view doc) : doc_(doc) {}

  // Nesting, values and texts of a binary document, walked without recursion
  // over its object table. Objects reached again count again, as libplist
  // copies them; their measures are kept, so the walk itself stays linear.
  std::string run() {
    constexpr std::size_t kTrailer = 32;
    if (doc_.size() < 8 + kTrailer) return "a truncated binary property list";
    const std::uint64_t trailer = doc_.size() - kTrailer;
    offsetSize_ = static_cast<unsigned char>(doc_[trailer + 6]);
    refSize_ = static_cast<unsigned char>(doc_[trailer + 7]);
    const std::uint64_t objects = *bigEndian(doc_, trailer + 8, 8);
    const std::uint64_t top = *bigEndian(doc_, trailer + 16, 8);
    table_ = *bigEndian(doc_, trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || objects == 0 || top >= objects ||
        table_ < 8 || table_ > trailer || objects > (trailer - table_) / offsetSize_)
      return "a binary property list with a broken trailer";
    // Every object is at least one value.
    if (objects > limits::kMaxPropertyListValues) return kTooMany;
    objects_ = objects;
    height_.assign(objects, 0);
    values_.assign(objects, 0);
    state_.assign(objects, kNew);
    return walk(top);
  }

 private:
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

  // Adds a measured child to its parent; `path` counts the containers down to the parent.
  std::string fold(Frame& parent, std::uint64_t child, std::size_t path) {
    parent.height = std::max(parent.height, height_[child]);
    if (path + height_[child] > limits::kMaxNesting) return kTooDeep;
    parent.values += values_[child];
    if (parent.values > limits::kMaxPropertyListValues) return kTooMany;
    return {};
  }

  std::string open(std::uint64_t index, std::vector<Frame>& path) {
    const auto o = objectAt(index);
    if (!o) return "a binary property list with an object out of place";
    if (!isContainer(o->type)) {
      if (std::string fault = checkText(*o); !fault.empty()) return fault;
      state_[index] = kDone;
      values_[index] = 1;
      return {};
    }
    const std::uint64_t references = referencesOf(*o);
    if (references > (table_ - o->body) / refSize_) return "a container past the end of the objects";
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
      if (!path.empty())
        if (std::string fault = fold(path.back(), done.index, path.size()); !fault.empty()) return fault;
    }
    return {};
  }

  std::string_view doc_;
  unsigned offsetSize_ = 0;
  unsigned refSize_ = 0;
  std::uint64_t table_ = 0;
  std::uint64_t objects_ = 0;
  std::vector<std::uint64_t> height_;
  std::vector<std::uint64_t> values_;
  std::vector<State> state_;
};

// --- Conversion --------------------------------------------------------------

// Text of a string or key node, length and all; why not, when it is no clean text.
std::optional<std::string> plistText(plist_t node, std::string& error) {
  // The length-aware accessor: the copying one asserts that the text has no NUL.
  uint64_t length = 0;
  const char* s = plist_get_string_ptr(node, &length);
  const std::string_view text = s ? std::string_view(s, length) : std::string_view();
  if (!isCleanText(text)) {
    error = kBadText;
    return std::nullopt;
  }
  return std::string(text);
}

std::optional<Json> toJson(plist_t node, bool marked, std::string& error);

// A container of an XML document as rewriteXml gives it: <true/> for a
// dictionary or <false/> for an array, then arrays of its members, a
// dictionary's keys and values in turn.
std::optional<Json> fromMarked(plist_t node, std::string& error) {
  const uint32_t n = plist_array_get_size(node);
  plist_t head = n > 0 ? plist_array_get_item(node, 0) : nullptr;
  if (!head || plist_get_node_type(head) != PLIST_BOOLEAN) {
    error = "not a property list";
    return std::nullopt;
  }
  uint8_t isDict = 0;
  plist_get_bool_val(head, &isDict);
  std::vector<std::pair<std::string, Json>> members;
  Json out = Json::array();
  auto& items = out.get_ref<Json::array_t&>();
  std::optional<std::string> key;
  for (uint32_t c = 1; c < n; ++c) {
    plist_t chunk = plist_array_get_item(node, c);
    if (plist_get_node_type(chunk) != PLIST_ARRAY) {
      error = "not a property list";
      return std::nullopt;
    }
    const uint32_t size = plist_array_get_size(chunk);
    for (uint32_t i = 0; i < size; ++i) {
      plist_t item = plist_array_get_item(chunk, i);
      if (isDict && !key) {
        if (plist_get_node_type(item) != PLIST_STRING) {
          error = "not a property list";
          return std::nullopt;
        }
        key = plistText(item, error);
        if (!key) return std::nullopt;
        continue;
      }
      auto value = toJson(item, true, error);
      if (!value) return std::nullopt;
      if (isDict) {
        members.emplace_back(std::move(*key), std::move(*value));
        key.reset();
      } else {
        items.push_back(std::move(*value));
      }
    }
  }
  // A last key without its value is left out, as libplist leaves it.
  if (isDict) return jsonObjectOf(std::move(members));
  return out;
}

// Recursive, but only over documents whose nesting was checked above.
// `marked`: an XML document as rewriteXml gives it (see fromMarked).
std::optional<Json> toJson(plist_t node, bool marked, std::string& error) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return Json(b != 0);
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      // libplist keeps negative integers as their two's complement in a uint node.
      return Json(static_cast<int64_t>(v));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return Json(d);
    }
    case PLIST_STRING: {
      auto text = plistText(node, error);
      if (!text) return std::nullopt;
      return Json(std::move(*text));
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      Json::binary_t bin(std::vector<uint8_t>(bytes, bytes + length));
      std::free(bytes);
      return Json::binary(std::move(bin));
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      return Json(static_cast<double>(sec) + usec / 1e6);
    }
    case PLIST_ARRAY: {
      if (marked) return fromMarked(node, error);
      const uint32_t n = plist_array_get_size(node);
      Json out = Json::array();
      auto& items = out.get_ref<Json::array_t&>();
      items.reserve(n);
      for (uint32_t i = 0; i < n; ++i) {
        auto item = toJson(plist_array_get_item(node, i), false, error);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
      }
      return out;
    }
    case PLIST_DICT: {
      // Only unmarked: rewriteXml makes every dictionary a marked array.
      std::vector<std::pair<std::string, Json>> members;
      members.reserve(plist_dict_get_size(node));
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      std::unique_ptr<void, decltype(&std::free)> iterator(it, &std::free);
      for (;;) {
        // Keys come through the copying accessor, which asserts on a NUL: the
        // checks before parsing let none through.
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        if (!key) break;
        std::string k(key);
        std::free(key);
        if (!utf8::isValid(k)) {
          error = kBadText;
          return std::nullopt;
        }
        auto item = toJson(value, false, error);
        if (!item) return std::nullopt;
        members.emplace_back(std::move(k), std::move(*item));
      }
      return jsonObjectOf(std::move(members));
    }
    default:
      error = "a value property lists of this kind do not hold";
      return std::nullopt;
  }
}

plist_t fromJson(const Json& v) {
  switch (v.type()) {
    case Json::value_t::boolean:
      return plist_new_bool(v.get<bool>() ? 1 : 0);
    case Json::value_t::number_integer:
      return plist_new_uint(static_cast<uint64_t>(v.get<int64_t>()));
    case Json::value_t::number_unsigned:
      return plist_new_uint(v.get<uint64_t>());
    case Json::value_t::number_float:
      return plist_new_real(v.get<double>());
    case Json::value_t::string:
      return plist_new_string(v.get_ref<const std::string&>().c_str());
    case Json::value_t::binary: {
      const auto& bin = v.get_binary();
      return plist_new_data(reinterpret_cast<const char*>(bin.data()), bin.size());
    }
    case Json::value_t::array: {
      plist_t arr = plist_new_array();
      for (const auto& item : v) {
        plist_t child = fromJson(item);
        if (!child) {
          plist_free(arr);
          return nullptr;
        }
        plist_array_append_item(arr, child);
      }
      return arr;
    }
    case Json::value_t::object: {
      plist_t dict = plist_new_dict();
      for (const auto& [key, item] : v.items()) {
        plist_t child = fromJson(item);
        if (!child) {
          plist_free(dict);
          return nullptr;
        }
        plist_dict_set_item(dict, key.c_str(), child);
      }
      return dict;
    }
    default:
      return nullptr;  // property lists have no null
  }
}

// --- XML, written ------------------------------------------------------------

// The XML form, byte for byte as libplist writes it (its header, a tab per
// level, only "<", ">" and "&" escaped, reals as "%.17g", data in base64
// lines that shorten with the indent up to eight levels), but written straight
// from the value: libplist builds a dictionary by looking every key up among
// those added before, and keys of one hash, which a file can be made of, all
// fall in one chain, so a file of tens of thousands of them took minutes to
// write. Recursive, but only over values isPropertyList has measured.
class XmlWriter {
 public:
  explicit XmlWriter(std::string& out) : out_(out) {}

  void document(const Json& value) {
    out_ +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    node(value, 0);
    out_ += "</plist>\n";
  }

 private:
  void indent(std::size_t depth) { out_.append(depth, '\t'); }

  void text(std::string_view tag, std::string_view s, std::size_t depth) {
    indent(depth);
    out_ += '<';
    out_ += tag;
    out_ += '>';
    std::size_t from = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      const char* entity = c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : nullptr;
      if (!entity) continue;
      out_.append(s, from, i - from);
      out_ += entity;
      from = i + 1;
    }
    out_.append(s, from);
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
  }

  void scalar(std::string_view tag, std::string_view content, std::size_t depth) {
    indent(depth);
    out_ += '<';
    out_ += tag;
    out_ += '>';
    out_ += content;
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
  }

  static std::string real(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    if (d == 0.0) return "0.0";
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.17g", d);
    std::string s(buffer, static_cast<std::size_t>(n));
    // A decimal comma of the C library's locale is written as a point.
    for (char& c : s) {
      if (c == '.') break;
      if (c == ',') {
        c = '.';
        break;
      }
    }
    return s;
  }

  void data(const Json::binary_t& bytes, std::size_t depth) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    indent(depth);
    out_ += "<data>\n";
    // Lines of at most 76 columns, a tab counted as eight, indented as deep
    // as eight levels at most.
    const std::size_t lineIndent = std::min<std::size_t>(depth, 8);
    const std::size_t perLine = (76 - lineIndent * 8) / 4 * 3;
    for (std::size_t at = 0; at < bytes.size(); at += perLine) {
      indent(lineIndent);
      const std::size_t end = std::min(bytes.size(), at + perLine);
      for (std::size_t i = at; i < end; i += 3) {
        const std::size_t n = std::min<std::size_t>(3, end - i);
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | (n > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (n > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        out_ += kDigits[group >> 18 & 0x3F];
        out_ += kDigits[group >> 12 & 0x3F];
        out_ += n > 1 ? kDigits[group >> 6 & 0x3F] : '=';
        out_ += n > 2 ? kDigits[group & 0x3F] : '=';
      }
      out_ += '\n';
    }
    indent(depth);
    out_ += "</data>\n";
  }

  void node(const Json& v, std::size_t depth) {
    switch (v.type()) {
      case Json::value_t::boolean:
        indent(depth);
        out_ += v.get<bool>() ? "<true/>\n" : "<false/>\n";
        return;
      case Json::value_t::number_integer:
        scalar("integer", std::to_string(v.get<std::int64_t>()), depth);
        return;
      case Json::value_t::number_unsigned:
        // As libplist keeps it: 64 bits, written signed.
        scalar("integer", std::to_string(static_cast<std::int64_t>(v.get<std::uint64_t>())), depth);
        return;
      case Json::value_t::number_float:
        scalar("real", real(v.get<double>()), depth);
        return;
      case Json::value_t::string:
        text("string", v.get_ref<const std::string&>(), depth);
        return;
      case Json::value_t::binary:
        data(v.get_binary(), depth);
        return;
      case Json::value_t::array:
      case Json::value_t::object: {
        const bool isDict = v.is_object();
        const std::string_view tag = isDict ? "dict" : "array";
        indent(depth);
        out_ += '<';
        out_ += tag;
        if (v.empty()) {
          out_ += "/>\n";
          return;
        }
        out_ += ">\n";
        if (isDict) {
          for (const auto& [key, item] : v.items()) {
            text("key", key, depth + 1);
            node(item, depth + 1);
          }
        } else {
          for (const auto& item : v) node(item, depth + 1);
        }
        indent(depth);
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
        return;
      }
      default:
        return;  // isPropertyList lets nothing else through
    }
  }

  std::string& out_;
};

}  // namespace

bool isPropertyList(const Json& value) {
  // Without recursion: the values come from anywhere in the library.
  std::vector<std::pair<const Json*, std::size_t>> pending{{&value, 0}};
  std::size_t values = 0;
  while (!pending.empty()) {
    const auto [item, depth] = pending.back();
    pending.pop_back();
    if (item->is_null() || item->is_discarded()) return false;
    if (++values > limits::kMaxPropertyListValues) return false;
    if (item->is_string() && !isCleanText(item->get_ref<const std::string&>())) return false;
    if (!item->is_structured()) continue;
    if (depth + 1 > limits::kMaxNesting) return false;
    if (item->is_object()) {
      for (const auto& [key, child] : item->items()) {
        if (!isCleanText(key)) return false;
        pending.emplace_back(&child, depth + 1);
      }
    } else {
      for (const auto& child : *item) pending.emplace_back(&child, depth + 1);
    }
  }
  return true;
}

Reading readDocument(std::string_view data) {
  Reading r;
  if (data.empty()) {
    r.error = "an empty file";
    return r;
  }
  if (data.size() > limits::kMaxPropertyListBytes) {
    r.error = "larger than " + std::to_string(limits::kMaxPropertyListBytes) + " bytes";
    return r;
  }
  const bool binary = plist_is_binary(data.data(), static_cast<uint32_t>(data.size()));
  std::string rewritten;
  r.error = binary ? BinaryCheck(data).run() : rewriteXml(data, rewritten);
  if (!r.error.empty()) return r;
  const std::string_view doc = binary ? data : std::string_view(rewritten);
  plist_t root = nullptr;
  plist_from_memory(doc.data(), static_cast<uint32_t>(doc.size()), &root);
  if (!root) {
    r.error = "not a property list";
    return r;
  }
  Owned owned(root);
  r.value = toJson(root, !binary, r.error);
  return r;
}

std::optional<Json> parse(std::string_view data) { return readDocument(data).value; }

std::optional<Json> read(const std::filesystem::path& path) {
  if (auto bytes = files::size(path); !bytes || *bytes > limits::kMaxPropertyListBytes) return std::nullopt;
  auto data = files::read(path);
  if (!data) return std::nullopt;
  return parse(*data);
}

namespace {

// Files of this process that did not read and could not be set aside: each
// is the only copy of what it held, and no write replaces it while it is there.
class HeldFiles {
 public:
  void hold(const std::filesystem::path& path) {
    const std::lock_guard lock(mutex_);
    paths_.insert(path.lexically_normal());
  }
  bool holds(const std::filesystem::path& path) {
    const std::lock_guard lock(mutex_);
    const auto it = paths_.find(path.lexically_normal());
    if (it == paths_.end()) return false;
    if (files::exists(path)) return true;
    paths_.erase(it);  // gone by another hand: nothing is left to lose
    return false;
  }

 private:
  std::mutex mutex_;
  std::set<std::filesystem::path> paths_;
};

HeldFiles& heldFiles() { return Process::current().instance<HeldFiles>(); }

}  // namespace

std::optional<Json> readDictionarySettingBadAside(const std::filesystem::path& path) {
  if (!files::exists(path)) return std::nullopt;
  std::string why;
  const auto bytes = files::size(path);
  if (!bytes) {
    why = "not a readable file";
  } else if (*bytes > limits::kMaxPropertyListBytes) {
    why = "larger than " + std::to_string(limits::kMaxPropertyListBytes) + " bytes";
  } else if (auto data = files::read(path); !data) {
    why = "not a readable file";
  } else {
    Reading r = readDocument(*data);
    if (r.value && r.value->is_object()) return std::move(r.value);
    why = r.value ? "not a dictionary" : r.error;
  }
  // Beside any earlier bad copy, never over it: each may hold what a player
  // could still want back.
  const auto aside = files::keepAside(path);
  if (!aside) heldFiles().hold(path);
  logLine("property list: " + path.filename().string() + " is unusable (" + why + "); " +
          (aside ? "kept aside as " + aside->filename().string() + " and read as absent"
                 : std::string("it could not be kept aside, is read as absent and is not written over")));
  return std::nullopt;
}

std::string serialize(const Json& value, Format format) {
  if (!isPropertyList(value)) return {};
  if (format == Format::Xml) {
    std::string text;
    XmlWriter(text).document(value);
    return text;
  }
  plist_t root = fromJson(value);
  if (!root) return {};
  Owned owned(root);
  char* out = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &out, &length);
  std::string text = out ? std::string(out, length) : std::string();
  std::free(out);
  return text;
}

bool write(const std::filesystem::path& path, const Json& value, Format format) {
  if (heldFiles().holds(path)) {
    logLine("property list: " + path.filename().string() +
            " did not read and could not be kept aside; it is not written over");
    return false;
  }
  const std::string text = serialize(value, format);
  if (text.empty()) return false;
  return files::writeAtomically(path, text);
}

}  // namespace plat::plist

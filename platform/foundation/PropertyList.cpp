#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

#include "platform/foundation/Files.h"

namespace plat::plist {

namespace {

struct PlistDeleter {
  void operator()(plist_t p) const { plist_free(p); }
};
using Owned = std::unique_ptr<void, PlistDeleter>;

std::optional<Json> toJson(plist_t node) {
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
      char* s = nullptr;
      plist_get_string_val(node, &s);
      Json out = s ? std::string(s) : std::string();
      std::free(s);
      return out;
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
      Json out = Json::array();
      const uint32_t n = plist_array_get_size(node);
      for (uint32_t i = 0; i < n; ++i) {
        auto item = toJson(plist_array_get_item(node, i));
        if (!item) return std::nullopt;
        out.push_back(std::move(*item));
      }
      return out;
    }
    case PLIST_DICT: {
      Json out = Json::object();
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        if (!key) break;
        std::string k(key);
        std::free(key);
        auto item = toJson(value);
        if (!item) {
          std::free(it);
          return std::nullopt;
        }
        out[k] = std::move(*item);
      }
      std::free(it);
      return out;
    }
    default:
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

}  // namespace

bool isPropertyList(const Json& value) {
  switch (value.type()) {
    case Json::value_t::array:
    case Json::value_t::object:
      for (const auto& item : value)
        if (!isPropertyList(item)) return false;
      return true;
    case Json::value_t::null:
    case Json::value_t::discarded:
      return false;
    default:
      return true;
  }
}

std::optional<Json> parse(std::string_view data) {
  if (data.empty()) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
  if (!root) return std::nullopt;
  Owned owned(root);
  return toJson(root);
}

std::optional<Json> read(const std::filesystem::path& path) {
  auto data = files::read(path);
  if (!data) return std::nullopt;
  return parse(*data);
}

std::string serialize(const Json& value, Format format) {
  plist_t root = fromJson(value);
  if (!root) return {};
  Owned owned(root);
  char* out = nullptr;
  uint32_t length = 0;
  if (format == Format::Xml)
    plist_to_xml(root, &out, &length);
  else
    plist_to_bin(root, &out, &length);
  std::string text = out ? std::string(out, length) : std::string();
  std::free(out);
  return text;
}

bool write(const std::filesystem::path& path, const Json& value, Format format) {
  const std::string text = serialize(value, format);
  if (text.empty()) return false;
  return files::writeAtomically(path, text);
}

}  // namespace plat::plist

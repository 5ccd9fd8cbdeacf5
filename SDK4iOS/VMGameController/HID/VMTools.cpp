#include "SDK4iOS/VMGameController/HID/VMTools.h"

#include <algorithm>
#include <cctype>

namespace {

// The base-31 digits of the pairing code, and the characters an address may hold.
constexpr std::string_view kBase31 = "0123456789abcdefghijklmnopqrstu";

std::string withoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

std::optional<std::string> textOf(const plat::Json& device, const char* key) {
  if (!device.is_object()) return std::nullopt;
  const auto it = device.find(key);
  if (it == device.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

int VMTools::VMToolsHexString2DecNumber(std::string_view digit) {
  if (digit.size() != 1) return 0;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(digit[0])));
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

std::string VMTools::VMToolsEncryptString(std::string_view address) {
  std::string plain;
  for (char c : address)
    if (c != ':') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (plain.size() != 12 || plain.find_first_not_of(kBase31) != std::string::npos) return kAddressError;
  std::string code;
  for (std::size_t i = 0; i < plain.size(); i += 2) {
    const int sum = VMToolsHexString2DecNumber(plain.substr(i, 1)) + VMToolsHexString2DecNumber(plain.substr(i + 1, 1));
    code += static_cast<char>(std::toupper(static_cast<unsigned char>(kBase31[static_cast<std::size_t>(sum)])));
  }
  return code;
}

std::optional<std::string> VMTools::VMToolsHIDEncryptAddressStringByDictionary(const plat::Json& device) {
  const auto name = textOf(device, "name");
  const auto address = textOf(device, "address");
  if (!name || !address) return std::nullopt;
  const std::string& n = *name;
  const auto has = [&](std::string_view part) { return n.find(part) != std::string::npos; };
  // The first model text found in the name decides, so "nVex" comes before "Vex".
  if (has("W5")) return n + "LE";
  if (has("nVex")) return withoutSpaces(n + "LE" + VMToolsEncryptString(*address));
  if (has("Vex")) return n + "LE";
  // The letter that begins the model names Q1 and Q2.
  if (has("Q")) return n + "LE" + VMToolsEncryptString(*address);
  if (has("Opal")) return withoutSpaces(n + "LE" + VMToolsEncryptString(*address));
  if (has("TT")) return n + "LE";
  if (has("Tarn")) return n;
  return std::nullopt;
}

std::vector<std::string> VMTools::VMToolsHIDEncryptAddressStringByArray(const plat::Json& devices) {
  std::vector<std::string> names;
  if (!devices.is_array()) return names;
  for (const auto& device : devices)
    if (auto name = VMToolsHIDEncryptAddressStringByDictionary(device)) names.push_back(std::move(*name));
  return names;
}

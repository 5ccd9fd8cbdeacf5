#pragma once
// What the files of the property-list forms share, and nothing outside them
// includes: the reasons a document is refused, the checks both readers make,
// and each form's reader, writer and measure of a dictionary's members.
// PropertyList.cpp holds what is common and chooses the form;
// PropertyListXml.cpp and PropertyListBinary.cpp hold one form each.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

namespace plat::plist::forms {

extern const std::string kTooDeep;
extern const std::string kTooMany;
extern const std::string kBadText;
extern const std::string kTooLong;
extern const std::string kDateOutOfRange;

// UTF-8 without NUL, as every text and key must be.
bool isCleanText(std::string_view s);
// Within the years a list holds (see plist::date).
bool isDateInRange(double seconds);

// YES when the document is in the binary form, by its first bytes.
bool isBinaryDocument(std::string_view doc);

// Each form's reader, of a document within the size limit: the value, or none
// and why.
std::optional<Json> readXml(std::string_view doc, std::string& error);
std::optional<Json> readBinary(std::string_view doc, std::string& error);

// Each form's writer, of a value isPropertyList takes: the document, or empty
// when it would be larger than the reader takes.
std::string writeXml(const Json& value);
std::string writeBinary(const Json& value);

// plist::memberCost and plist::dictionaryFits of each form.
Cost xmlMemberCost(std::string_view key, const Json& value);
bool xmlDictionaryFits(const Cost& members);
Cost binaryMemberCost(std::string_view key, const Json& value);
bool binaryDictionaryFits(const Cost& members);

}  // namespace plat::plist::forms

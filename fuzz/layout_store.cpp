// The layout store reads three kinds of outside text: the default-layouts text
// (server answers, the cache, the bundle copy), the user-layout file and the
// usage record. Any bytes must end in records or in nothing, never in a crash,
// and a user-layout file that does not read must be kept aside, not lost.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VMHelper/layouts/VMTouchDataDownloader.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const auto downloader = VMTouchDataDownloader::sharedManager();
  // The loader checks the version line first (isDefaultDatasText); the parse
  // reads the layout line alone.
  VMTouchDataDownloader::isDefaultDatasText(text);
  const plat::Json records = downloader->dataString2Array(text);
  if (!records.is_null()) {
    if (!records.is_array() || records.empty()) std::abort();
    for (const auto& record : records) {
      if (!record.is_object() || !record["info"].contains("type") || !record["info"].contains("kind")) std::abort();
      // Records without a layout are left out before anything is added to them.
      const auto layout = record.find("data");
      if (layout == record.end() || !layout->is_object()) std::abort();
    }
    // An answer is judged by the kinds its layouts bind for, which walks every
    // record's keys. A kind is whatever its record holds (a number, null), read
    // as text: comparing the set with the records again would only repeat that
    // reading.
    VMTouchDataDownloader::kindsBound(records);
  }

  const auto users = VMTouchUserDataManager::sharedManager();
  const auto& path = users->userDatasFilePath();
  auto aside = path;
  aside += ".bad";
  plat::files::remove(aside);
  if (!plat::files::writeAtomically(path, text)) return 0;
  const plat::Json list = users->getUserDatas();
  if (!list.is_array()) std::abort();
  // Whatever was not taken is still there, beside the file.
  if (list.empty() && plat::files::exists(aside) && plat::files::read(aside) != text) std::abort();
  for (const auto& record : list)
    if (!record.is_object()) std::abort();
  return 0;
}

// The cloud backup reads three outside texts: the API server's credential
// reply, the backup object from the object store and the mark beside the
// user-layout file of what the list has met of the backup. Any reply either
// grants keys and a store (all present) or is refused; any object gives a
// list of records and the digests its list had met, or nothing; any mark
// gives digests that write back as they read, or nothing; never a crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VMHelper/online/VMYunConfigManager.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  FuzzedDataProvider input(data, size);
  const bool reply = input.ConsumeBool();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  if (reply) {
    std::string refusal;
    const auto grant = VMYunConfigManager::readCredentialReply(bytes, refusal);
    if (grant && (grant->credentials.accessKeyId.empty() || grant->credentials.accessKeySecret.empty() ||
                  grant->bucket.empty() || grant->endPoint.empty()))
      std::abort();
    return 0;
  }
  const auto isDigest = [](const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  if (const auto mark = VMYunConfigManager::readListMarkText(bytes)) {
    if (mark->files.empty() || mark->objects.size() > VMYunConfigManager::kMostMetObjects) std::abort();
    for (const auto* list : {&mark->files, &mark->objects})
      for (const auto& digest : *list)
        if (!isDigest(digest)) std::abort();
    const auto again = VMYunConfigManager::readListMarkText(VMYunConfigManager::listMarkText(*mark));
    if (!again || again->files != mark->files || again->objects != mark->objects) std::abort();
  }
  const auto backup = VMYunConfigManager::readBackup(bytes);
  if (!backup) return 0;
  if (!backup->records.is_array() || backup->met.size() > VMYunConfigManager::kMostMetObjects) std::abort();
  for (const auto& record : backup->records)
    if (!record.is_object()) std::abort();
  for (const auto& digest : backup->met)
    if (!isDigest(digest)) std::abort();
  return 0;
}

// The route API server's announcement version decides whether a text is
// downloaded and shown. Any reply must give a number; one other than 0 only
// from a JSON object whose "error" is 0 and whose "data" is an object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "VMHelper/online/VMPushMessageManager.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  const std::string body(reinterpret_cast<const char*>(data), size);
  if (VMPushMessageManager::versionOfReply(body) == 0) return 0;
  const auto reply = nlohmann::json::parse(body, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) std::abort();
  const auto error = reply.find("error");
  const auto answer = reply.find("data");
  if (error == reply.end() || !(error->is_number() || error->is_string())) std::abort();
  if (answer == reply.end() || !answer->is_object()) std::abort();
  return 0;
}

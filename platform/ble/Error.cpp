#include "platform/ble/Error.h"

#include "platform/foundation/Format.h"

namespace plat::ble {

std::string Error::description() const {
  return plat::format("Error Domain=%@ Code=%ld \"%@\"",
                      {kDomain, static_cast<std::int64_t>(code), localizedDescription});
}

}  // namespace plat::ble

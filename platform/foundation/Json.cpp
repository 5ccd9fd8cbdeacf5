#include "platform/foundation/Json.h"

// The one instantiation of the JSON type's members that Json.h's extern declaration points to.
template class nlohmann::basic_json<nlohmann::ordered_map>;

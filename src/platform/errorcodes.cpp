#include "platform/errorcodes.h"

namespace vellor {

uint16_t initStatus = 0;

}  // namespace vellor

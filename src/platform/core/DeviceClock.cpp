/*
 * Takes the hour from the source function when one is set, otherwise from the system's local time.
 */
#include "platform/core/DeviceClock.h"

#include <ctime>

namespace drovan {

int DeviceClock::localHour() const {
  if (source_) {
    const int h = source_() % 24;
    // The remainder keeps its sign in C++: a source value of -1 stays -1 and becomes 23.
    return h < 0 ? h + 24 : h;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return local.tm_hour;
}

}  // namespace drovan

#pragma once
// DeviceClock: the device's wall clock as the game may read it (the "sync with the device"
// time of day). Game code asks the engine's clock, never the system: tests and replays set
// the hour they need with setHourSource.

#include <functional>

namespace drovan {

class DeviceClock {
 public:
  /// The local hour 0..23: the device's own clock, or the hour source when one is set
  /// (its values are wrapped into 0..23).
  int localHour() const;
  /// Reads the hour from `source` from now on; an empty function returns to the device.
  void setHourSource(std::function<int()> source) { source_ = std::move(source); }

 private:
  std::function<int()> source_;
};

}  // namespace drovan

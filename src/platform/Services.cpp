#include "platform/Services.h"

#include <chrono>
#include <ctime>

namespace eng {

uint64_t SystemClock::NowTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Local wall-clock time: UTC plus the zone's offset at this moment.
  const int64_t offset = local.tm_gmtoff;
  const int64_t unixMicros = duration_cast<microseconds>(now.time_since_epoch()).count();
  // Ticks from 0001-01-01 to 1970-01-01.
  constexpr uint64_t kEpochTicks = 621'355'968'000'000'000ULL;
  return kEpochTicks + uint64_t((unixMicros + offset * 1'000'000) * 10);
}

}  // namespace eng

#pragma once

#include <chrono>
#include <ctime>

namespace engine {

// The device's calendar and wall time. Game timing uses the FrameLoop instead.
inline std::tm localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

inline std::chrono::year_month_day today() {
  const std::tm local = localTime();
  return std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
}

}  // namespace engine

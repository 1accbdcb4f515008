#pragma once
// Requests the table makes of the ad controller without depending on it: the ad controller
// installs them when it is created. An uninstalled request does nothing.
#include <functional>

struct AdRequests {
  static inline std::function<void()> showAdInterstial;
};

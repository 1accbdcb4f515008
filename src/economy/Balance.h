#pragma once
// The one signal that the money on screen changed, with the balance now in cents: raised by every
// assignment of the table's Credits (the wallet follows them) and by every change of the wallet
// made while no table holds its money. Every balance label listens while its component is
// active; the table hub's OnBetPlaced is raised beside it as before.
#include <cstdint>

#include "platform/Event.h"

struct Balance {
  static inline eng::Event<int64_t> OnChanged;
};

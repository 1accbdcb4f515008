#pragma once
// The crash test's kill switch. With KENO_KILL_AFTER_WRITES=N in the environment, every durable
// write of the game's stores (a settings key written or deleted, a save, the desktop store's
// record) is counted and traced on standard error as "store write K: FILE WHAT", and right after
// the Nth the process kills itself (SIGKILL). A kill then lands at a point of the game that the
// same script and seed reach again. N = 0 only counts. Without the variable nothing happens.
#include <string>

namespace eng {

// Called by a store right after a write has reached its file.
void StoreWritten(const std::string& file, const std::string& what);

// Durable writes made so far by this process, counted whether the switch is armed or not (the
// browser build copies its files out to IndexedDB once a write has landed).
unsigned long long StoreWrites();

}  // namespace eng

#pragma once
// A table that holds the wallet's money while it runs, as the wallet sees it: the table's
// credits are the money then, so cash the wallet gains goes there, or the table's next stake
// would write the wallet back without it. The table installs a reader of its live link, so
// nothing in this folder names the table.
#include <cstdint>
#include <functional>

class WalletHolder {
 public:
  // Adds credits the wallet gained; the holder writes the wallet back.
  virtual void AddWalletCredits(int64_t credits) = 0;

  using Reader = std::function<WalletHolder*()>;
  static inline Reader link;  // installed by the table controller when it becomes Instance

  // The table holding the money now, if any.
  static WalletHolder* Holding() { return link ? link() : nullptr; }

 protected:
  ~WalletHolder() = default;
};

#pragma once
// The coin-value panel: offers the 16 coin values, disables those the wallet cannot cover,
// remembers the choice under "defaultCoins" and writes the bet and credit lines of the screen it
// is on (the lobby while one is on screen, otherwise the table display).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

namespace eng {
class Settings;
}

class CoinsDenominations : public eng::Component {
 public:
  static constexpr int32_t kDefaultIndex = 3;

  std::vector<eng::Ref<eng::Text>> allTexts;      // one per coin value
  std::vector<eng::Ref<eng::Button>> allButtons;  // button i calls SetSelectedDenomination(i)
  std::vector<int64_t> coinCents;  // the coin values, in cents

  // The stored index: 0 when never stored, 3 when the stored value is outside the list or not
  // an integer.
  static int32_t StoredIndex(const eng::Settings& settings);
  // Why a stored index is not used as it is; empty when it is (or when there is none).
  static std::string StoredIndexProblem(const eng::Settings& settings);
  // Stores a coin value chosen elsewhere than on the panel (resumed free games play at theirs).
  static void StoreIndex(eng::Settings& settings, int32_t index);
  // The coin value at an index of this panel's list, in cents; outside the list (or where the
  // list holds no positive value), the stored list's value at the index, or the default ($1).
  int64_t CoinCentsAt(int32_t index) const;

  void SetValues();
  void SetDefaultDenomination(int32_t index);
  void SetSelectedDenomination(int32_t index);
  void OpenStore();
  void Dismiss();

  const char* TypeName() const override { return "CoinsDenominations"; }

 private:
  void SendLines(int32_t index, int64_t credits);
  std::string reportedProblem_;  // the bad stored index last logged
};

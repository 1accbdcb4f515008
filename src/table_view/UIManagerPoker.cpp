// The table display's poker card update. The animation itself, the card faces, the payout and
// the held marks live in UIManager.cpp.
#include <vector>

#include "table_view/UIManager.h"

// Starting the deal animation here is what lets a redeal run on to the payout: the table
// controller and the hand wait for the animation's OnDealAnimComplete.
void UIManager::UpdateCards(std::span<const Card> cards, std::span<const bool> willUpdatePosition) {
  StartCoroutine(AnimateCardDealing(std::vector<Card>(cards.begin(), cards.end()),
                                    std::vector<bool>(willUpdatePosition.begin(), willUpdatePosition.end())));
}

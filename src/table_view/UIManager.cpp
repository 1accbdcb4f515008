/*
 * Turns table events into what the player sees. Subscriptions made on enable call short handlers,
 * which write labels at once or start a routine that waits for a later point in the frame or a
 * later frame. The dealing and payout routines end by raising an event, so listeners can go on
 * once the picture is up to date. Amounts travel in cents and become coins only when written, with
 * the coin value looked up afresh. A label or object that is not set is skipped.
 */
#include "table_view/UIManager.h"

#include <algorithm>
#include <cstdio>

#include "economy/Balance.h"
#include "economy/CoinsDenominations.h"
#include "economy/GameStateManager.h"
#include "lobby/Alert.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/World.h"
#include "poker/PokerContext.h"
#include "poker/PokerPaytable.h"
#include "rules/Money.h"
#include "services/AudioController.h"
#include "table/EventManager.h"
#include "table/ObjectReferences.h"

namespace {

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The shortest general form of a float, at most 7 significant digits.
std::string General(float v) {
  // Trailing zeros are dropped, so 2.5 stays "2.5"; from eight whole digits on the form turns to
  // an exponent, 12345678 giving "1.234568e+07".
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", double(v));
  return buf;
}

}  // namespace

void UIManager::Awake() {
  // A copy that loses the claim still goes on below, as it always has.
  if (eng::ClaimInstance(Instance, *this)) {
    // Both links look Instance up at each call instead of holding this display's address.
    GameScreen::tableLink = []() -> GameScreen* { return UIManager::Instance.get(); };
    TableDisplay::link = []() -> TableDisplay* { return UIManager::Instance.get(); };
  }
  // The lower limit keeps the division in AnimateCardDealing away from zero. The default 5.0
  // becomes 2.0 here, which makes 0.125 seconds per card.
  animSpeedMultiplier = std::clamp(animSpeedMultiplier, 0.1f, 2.0f);
  if (coinsSelection) {
    if (auto* panel = coinsSelection->GetComponent<CoinsDenominations>()) panel->SetValues();
  }
}

void UIManager::OnEnable() {
  subscriptions_.Add(EventManager::Game::OnGameEnd, this, &UIManager::OnGameEnd);
  subscriptions_.Add(EventManager::Card::OnCardHeld, this, &UIManager::OnCardHeld);
  subscriptions_.Add(EventManager::Animation::OnStartAnimatePayout, this, &UIManager::OnStartAnimatePayout);
  subscriptions_.Add(EventManager::Credits::OnBetPlaced, this, &UIManager::OnBetPlaced);
  subscriptions_.Add(Balance::OnChanged, this, &UIManager::OnBalanceChanged);
}

void UIManager::OnDisable() { subscriptions_.Clear(); }

int64_t UIManager::CurrentCoinCents() const {
  const int32_t index = CoinsDenominations::StoredIndex(world().settings());
  const CoinsDenominations* panel = coinsSelection ? coinsSelection->GetComponent<CoinsDenominations>() : nullptr;
  // Without a panel the stored index still counts: it is looked up in the fixed coin values
  // instead.
  return panel ? panel->CoinCentsAt(index) : keno::Money::CoinCents(index);
}

void UIManager::OnGameEnd() {
  if (gameOverObject) gameOverObject->SetActive(true);
}

void UIManager::OnCardHeld(int32_t index) { StartCoroutine(UpdateHeldDisplayAtEndOfFrame(index)); }

void UIManager::OnStartAnimatePayout(int64_t oldVal, int64_t newVal) { StartCoroutine(AnimatePayout(oldVal, newVal)); }

void UIManager::OnBetPlaced(int64_t oldVal, int64_t newVal) {
  // Only a fall or an equal amount is written here: 500 to 475 updates the lines, 475 to 500
  // leaves them to the balance signal.
  if (oldVal >= newVal) UpdateCreditText(newVal);
}

void UIManager::UpdateCreditText(int64_t newVal) {
  if (newVal < 0) return;
  SetLabel(creditText, std::to_string(keno::Money::CoinsIn(newVal, CurrentCoinCents())));
  SetLabel(cashText, "$" + keno::Money::TwoDecimals(newVal));
}

void UIManager::UpdateHandText(PokerHands::Hands handValue) {
  SetLabel(handText, PokerPaytable::HandName(handValue));
  if (handText) handText->gameObject().SetActive(PokerPaytable::IsHandNameShown(handValue));
}

std::string UIManager::GetPathForPaytable() {
  const CurrentGameType variant = PokerContext::GameType();
  // A variant without a title leaves the label as it was; the path is returned either way.
  if (auto title = PokerPaytable::GetTitleForPaytable(variant)) SetLabel(gameName, *title);
  return PokerPaytable::GetPathForPaytable(variant);
}

void UIManager::ShowCoins() {
  if (coinsSelection) coinsSelection->SetActive(true);
}

void UIManager::ShowStore() {
  if (store) store->SetActive(true);
}

void UIManager::ShowAlert(const std::string& text) {
  if (!alert) return;
  // The text goes in before the box is activated. An alert object without the Alert component
  // still opens, with no text written.
  if (auto* box = alert->GetComponent<Alert>()) box->Updatetext(text);
  alert->SetActive(true);
}

bool UIManager::AlertShown() const { return alert && alert->activeSelf(); }

void UIManager::UpdateBetText(const std::string& text) { SetLabel(selectedBetText, text); }

void UIManager::UpdateCreditsText(const std::string* text) { SetLabel(creditText, text ? *text : std::string()); }

void UIManager::RefreshScores() {
  UpdateCreditText(GameStateManager::Instance ? GameStateManager::Instance->gameCents : 0);
}

UIManager::Sprite UIManager::CardFace(const Card& card) const {
  const std::vector<Sprite>* faces = nullptr;
  switch (card.suit()) {
    case Card::Suit::CLUB: faces = &clubSprites; break;
    case Card::Suit::DIAMOND: faces = &diamondSprites; break;
    case Card::Suit::HEART: faces = &heartSprites; break;
    case Card::Suit::SPADE: faces = &spadeSprites; break;
    case Card::Suit::NONE: return jokerSprite;
    default:
      eng::Debug::LogError("Card does not fit any of the four default suits.");
      return nullptr;
  }
  const CurrentGameType variant = PokerContext::GameType();
  const bool deuceWild = variant == CurrentGameType::kDeucesWild || variant == CurrentGameType::kDoubleDeucesWild;
  size_t entry = size_t(card.rank());
  // The rank's number is the index into the suit's faces. Entry 13 is the fourteenth picture, so a
  // wild two leaves the ordinary two's entry unused.
  if (card.rank() == Card::Rank::TWO && deuceWild) entry = 13;
  return entry < faces->size() ? (*faces)[entry] : nullptr;
}

// Takes its vectors by value because it runs on after the caller's data may be gone. The changing
// positions all turn to backs first, then show their faces one by one. Positions that stay cost no
// time: with 0 and 2 changing at speed 2.0, the faces come after about 0.125 and 0.25 seconds.
eng::Routine UIManager::AnimateCardDealing(std::vector<Card> cards, std::vector<bool> willUpdatePosition) {
  const size_t n = willUpdatePosition.size();
  for (size_t i = 0; i < n; ++i)
    if (willUpdatePosition[i] && i < cardDisplays.size() && cardDisplays[i]) cardDisplays[i]->sprite = cardBackSprite;
  for (size_t i = 0; i < n; ++i) {
    if (!willUpdatePosition[i]) continue;
    co_await eng::WaitForSeconds(0.25f / animSpeedMultiplier);
    if (i < cards.size() && i < cardDisplays.size() && cardDisplays[i]) {
      // A card without a face keeps the picture its image had.
      if (Sprite face = CardFace(cards[i])) cardDisplays[i]->sprite = std::move(face);
    }
    // Raised for each changing position, even one without an image or a face, so listeners count
    // the cards dealt and not the pictures shown.
    EventManager::Animation::OnOneCardDrawAnimated.Raise();
  }
  // Also raised when no position changed, so whoever waits for the deal is not left waiting.
  EventManager::Animation::OnDealAnimComplete.Raise();
}

eng::Routine UIManager::AnimatePayout(int64_t oldVal, int64_t newVal) {
  // The balance signal showed the payout as it was credited; the lines count it in with the win.
  UpdateCreditText(oldVal);
  // The zero stands until the next frame, when the win replaces it.
  SetLabel(winText, "0");
  if (winText) winText->gameObject().SetActive(true);
  if (oldVal >= newVal) SetLabel(winText, "0");
  co_await eng::NextFrame();
  // A payout is whole coins; anything else (the coin value changed meanwhile) shows its fraction.
  const int64_t coinCents = CurrentCoinCents();
  // The coin value was read after the wait, so a change made during it applies to the win here and
  // to the credit line below.
  const int64_t won = keno::Money::SaturatingSub(newVal, oldVal);
  // A win of 125 cents shows "5" at 25 cents a coin and "2.5" at 50. The coin value must not be
  // zero.
  SetLabel(winText, won % coinCents == 0 ? std::to_string(won / coinCents)
                                         : General(float(double(won) / double(coinCents))));
  UpdateCreditText(newVal);
  // Comes last, so a listener finds the win and credit lines already final.
  EventManager::Animation::OnPayoutAnimComplete.Raise();
}

eng::Routine UIManager::UpdateHeldDisplayAtEndOfFrame(int32_t index) {
  // The held state is read after this wait, so two changes to one card within a frame both show
  // the final state.
  co_await eng::WaitForEndOfFrame();
  const bool held = ObjectReferences::playerHand && ObjectReferences::playerHand->IsCardHeld(index);
  if (index >= 0 && size_t(index) < heldDisplays.size() && heldDisplays[size_t(index)])
    heldDisplays[size_t(index)]->gameObject().SetActive(held);
  // Sounds for a release as well as a hold.
  if (AudioController::Instance) AudioController::Instance->playSfx("hold", 2);
}

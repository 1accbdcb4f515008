// The keno scene as built: its named objects, its start-up order, and the buttons and panels
// wired to the right components.
#include <algorithm>

#include "art/Catalogue.h"
#include "keno/KenoGameManager.h"
#include "scenes/SceneFixture.h"
#include "table/GameManager.h"
#include "table_view/ImageAnimator.h"

namespace {

class KenoSceneTest : public scenes_test::SceneFixture {
 protected:
  // Loads the table and lets it run a little before the checks. A test about start-up itself calls
  // Load alone and looks at what that did.
  void Open() {
    Load("keno");
    Seconds(0.6);
  }
};

TEST_F(KenoSceneTest, EveryDocumentedObjectExists) {
  Open();
  std::vector<std::string> names = {
      "KenoTable", "BallTube", "Ticket", "UpperBlock", "LowerBlock", "Paytable", "TopBar", "BottomBar",
      "markedCount", "hitCount", "winCount", "betCount", "creditsCount", "cashCount", "titleText",
      "spinActivetext", "creditText", "cashText", "selectedBetText", "StartButton", "QuickPickButton",
      "EraseButton", "BetOneButton", "BetMaxButton", "LobbyButton", "CashButton", "AlertBox",
      "AlertBox/CloseButton", "AlertBox/alerttext", "StorePanel", "StorePanel/CloseButton",
      "StorePanel/VideoButton", "CoinPanel", "CoinPanel/CloseButton", "CoinPanel/StoreButton", "FourX",
      "Celebration", "Confetti", "GameManager", "KenoGameManager", "UIManager", "ButtonManager",
      "GameStateManager", "AudioController", "DebugObject"};
  for (int i = 1; i <= 80; ++i) names.push_back("Cell " + std::to_string(i));
  for (int i = 1; i <= 20; ++i) names.push_back("Ball " + std::to_string(i));
  for (int i = 0; i < 16; ++i) names.push_back("Coin " + std::to_string(i));
  for (int i = 0; i < 6; ++i) names.push_back("StorePanel/Pack " + std::to_string(i));
  for (int i = 0; i < 7; ++i)
    for (const char* row : {"HitRow ", "WinRow ", "WinBg "}) names.push_back(row + std::to_string(i));
  // EXPECT rather than ASSERT, so that one run reports every missing name. FindAny is needed
  // because some of these objects are hidden.
  for (const auto& n : names) EXPECT_NE(FindAny(n), nullptr) << n;
  // Panels and effects start hidden.
  for (const char* n : {"AlertBox", "StorePanel", "CoinPanel", "FourX", "Celebration", "WinBg 0"})
    EXPECT_FALSE(Active(n)) << n;
}

TEST_F(KenoSceneTest, TableStopsTheMusicBeforeTheKenoTableStartsItsOwn) {
  Load("keno");
  const auto lines = Audio().Drain();
  const auto stop = std::find(lines.begin(), lines.end(), "source 5 stop");
  const auto bgm = std::find(lines.begin(), lines.end(), "source 5 play BGM loop volume 0.5");
  // This has to hold before the comparisons below mean anything: with no music line, the last
  // search would cover an empty range and pass.
  ASSERT_NE(bgm, lines.end());
  // A missing stop fails here too, since its iterator is then the end of the list, which is not
  // before bgm.
  EXPECT_LT(stop, bgm);
  // Searching from the music's own line on shows that nothing stops it again during the load.
  EXPECT_EQ(std::find(bgm, lines.end(), "source 5 stop"), lines.end());
}

TEST_F(KenoSceneTest, PanelsOpenAndCloseFromTheirButtons) {
  Open();
  Tap("CashButton");
  ASSERT_TRUE(Active("CoinPanel"));
  // Modal: the ticket below does not take the tap.
  const size_t marks = KenoGameManager::SharedInstance()->selectedNumbers.size();
  // One cell from each half of the ticket; the count is compared with the one taken before, so
  // marks already there do not matter.
  Tap("Cell 1");
  Tap("Cell 41");
  EXPECT_EQ(KenoGameManager::SharedInstance()->selectedNumbers.size(), marks);

  Tap("Coin 2");
  EXPECT_FALSE(Active("CoinPanel"));
  // Choosing a coin closes the panel, stores its index and restates the wallet in the new coin:
  // $25 is 2500 credits at the starting $0.01 and 100 at $0.25.
  EXPECT_EQ(world->settings().GetInt("defaultCoins"), 2);
  EXPECT_EQ(TextOf("selectedBetText"), "$0.25");
  EXPECT_EQ(TextOf("creditsCount"), "100");
  EXPECT_EQ(TextOf("creditText"), "100");

  Tap("CashButton");
  Tap("CoinPanel/StoreButton");
  EXPECT_FALSE(Active("CoinPanel"));
  ASSERT_TRUE(Active("StorePanel"));
  EXPECT_EQ(TextOf("StorePanel/Pack 5/Price"), "$99.99");
  Tap("StorePanel/CloseButton");
  EXPECT_FALSE(Active("StorePanel"));
}

TEST_F(KenoSceneTest, ShortWalletOpensTheStoreInsteadOfAGame) {
  // Set before the table loads, as the wallet is read at start. At $0.01 a coin, $1 is the 100
  // credits expected below.
  world->settings().SetFloat("gameCoins", 1.0f);
  Open();
  Tap("StartButton");
  EXPECT_TRUE(Active("StorePanel"));
  EXPECT_FALSE(KenoGameManager::SharedInstance()->IsDrawRunning());
  // The refused game takes no credits, and the button bar stays unlocked.
  EXPECT_EQ(GameManager::Credits(), 100);
  EXPECT_TRUE(ButtonOf("QuickPickButton").interactable);
}

TEST_F(KenoSceneTest, BetButtonsChangeTheBetAndBetMaxDeals) {
  Open();
  Tap("BetOneButton");
  EXPECT_EQ(TextOf("betCount"), "2");
  // Bet max both raises the bet to 10 and starts the draw, with no tap on StartButton.
  Tap("BetMaxButton");
  EXPECT_EQ(TextOf("betCount"), "10");
  EXPECT_TRUE(KenoGameManager::SharedInstance()->IsDrawRunning());
  // The bet is paid as the draw starts, not when it ends: 1000 of the 2500 credits for a bet of
  // 10, leaving 1500.
  EXPECT_EQ(GameManager::Credits(), 2500 - 1000);
}

// The celebration's large frames are made as they show, not with the table, and only the one
// on screen is held.
TEST_F(KenoSceneTest, CelebrationFramesAreMadeAsTheyShowAndPlayInOrder) {
  world->resources().KeepLargePictures(false);  // as in the window: only what is held stays
  Open();
  eng::GameObject* celebration = FindAny("Celebration");
  ASSERT_NE(celebration, nullptr);
  auto* anim = celebration->GetComponent<ImageAnimator>();
  auto* image = celebration->GetComponent<eng::Image>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, nullptr);

  // Activation alone must put the first frame up: no time is run between this and the checks that
  // follow.
  celebration->SetActive(true);
  ASSERT_EQ(anim->FrameCount(), size_t(art::kCelebrationFrameCount));
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->path, art::kCelebrationFrames[0]);
  EXPECT_TRUE(anim->isPlaying);
  // A weak pointer watches the first frame without keeping it alive, so it expires once the
  // animator and the image let go of it.
  std::weak_ptr<const eng::Picture> first = image->sprite;
  // Each picture in turn, then round again (the first made anew).
  for (int i = 1; i <= art::kCelebrationFrameCount; ++i) {
    const std::string was = image->sprite->path;
    // Steps one sixtieth of a second at a time and stops at the change, so no frame is skipped; a
    // picture that stays for a full second fails the check below.
    for (int step = 0; step < 60 && image->sprite->path == was; ++step) Seconds(1.0 / 60);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->path, art::kCelebrationFrames[i % art::kCelebrationFrameCount]);
    if (i == 1) {
      EXPECT_TRUE(first.expired()) << "a frame no longer shown is still held";
    }
  }
}

}  // namespace

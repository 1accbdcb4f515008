// What the scene kit builds, as each scene that uses it ends up: the kept copies first, the
// shared panels on their layers over a dim that takes every tap, the coin buttons wired to their
// labels in order, and no button without a listener.
#include <functional>

#include "economy/CoinsDenominations.h"
#include "scenes/SceneFixture.h"
#include "scenes/SceneKit.h"
#include "services/AudioController.h"

namespace {

struct SceneCase {
  const char* scene;
  size_t packs;  // store packs: the poker table's store sells nothing
};

// The fixture is already a GoogleTest test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SceneKitTest : public scenes_test::SceneFixture, public ::testing::WithParamInterface<SceneCase> {
 protected:
  // Each root of this name that is not on its way out.
  std::vector<eng::GameObject*> Roots(const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (auto& r : world->roots())
      if (r->name == name && !r->IsDestroying()) out.push_back(r.get());
    return out;
  }
};

TEST_P(SceneKitTest, KeptCopiesComeFirstWithSixSoundSources) {
  Load(GetParam().scene);
  // Checked with ASSERT because the next lines index roots 0 and 1.
  ASSERT_GE(world->roots().size(), 2u);
  EXPECT_EQ(world->roots()[0]->name, "GameStateManager");
  eng::GameObject& audio = *world->roots()[1];
  ASSERT_EQ(audio.name, "AudioController");
  auto* player = audio.GetComponent<AudioController>();
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->audioSources.size(), 6u);
  for (int ch = 0; ch < 6; ++ch) {
    ASSERT_TRUE(player->audioSources[size_t(ch)]);
    // A source's place in the list must equal its channel, so that index 5 is the "source 5" of
    // the audio log.
    EXPECT_EQ(player->audioSources[size_t(ch)]->channel, ch);
    EXPECT_EQ(&player->audioSources[size_t(ch)]->gameObject(), &audio);
  }
}

TEST_P(SceneKitTest, PanelsLieHiddenOnTheirLayersOverADim) {
  Load(GetParam().scene);
  // Only the first pair spells out its type; the braces after it are converted to the same type.
  for (auto [name, layer] : {std::pair{"CoinPanel", 11}, {"StorePanel", 12}, {"AlertBox", 20}}) {
    SCOPED_TRACE(name);
    const auto roots = Roots(name);
    // Exactly one: a second panel of the same name would make a lookup by name ambiguous.
    ASSERT_EQ(roots.size(), 1u);
    const eng::GameObject& root = *roots[0];
    EXPECT_EQ(root.sortingLayer, layer);
    EXPECT_FALSE(root.activeSelf());
    ASSERT_GE(root.children().size(), 2u);
    // The order of the children counts: the dim comes first and the panel second, so the panel
    // lies over it.
    const eng::GameObject& dim = *root.children()[0];
    EXPECT_EQ(dim.name, "Dim");
    // The dim spans the whole canvas and is a raycast target, so a tap beside the panel cannot
    // reach the scene underneath.
    EXPECT_EQ(world->CanvasRect(dim), (eng::Rect{0, 0, eng::World::kCanvasWidth, eng::World::kCanvasHeight}));
    ASSERT_NE(dim.GetComponent<eng::Image>(), nullptr);
    EXPECT_TRUE(dim.GetComponent<eng::Image>()->raycastTarget);
    EXPECT_EQ(root.children()[1]->name, "Panel");
  }
  size_t packs = 0;
  // Counts up from Pack 0 to the first name not found, so a seventh pack in the lobby's store
  // would fail as surely as a missing one.
  for (int i = 0; FindAny("StorePanel/Pack " + std::to_string(i)); ++i) ++packs;
  EXPECT_EQ(packs, GetParam().packs);
}

TEST_P(SceneKitTest, CoinButtonsCarryTheirLabelsInOrder) {
  Load(GetParam().scene);
  const auto roots = Roots("CoinPanel");
  ASSERT_EQ(roots.size(), 1u);
  auto* coins = roots[0]->GetComponent<CoinsDenominations>();
  ASSERT_NE(coins, nullptr);
  // Both lists are checked for length first, since the loop indexes them together.
  ASSERT_EQ(coins->allButtons.size(), scenes::kCoinLabels.size());
  ASSERT_EQ(coins->allTexts.size(), scenes::kCoinLabels.size());
  for (size_t i = 0; i < scenes::kCoinLabels.size(); ++i) {
    ASSERT_TRUE(coins->allButtons[i] && coins->allTexts[i]) << i;
    eng::GameObject& button = coins->allButtons[i]->gameObject();
    EXPECT_EQ(button.name, "Coin " + std::to_string(i));
    // The label must be a child of the button at the same index; two swapped labels would fail
    // here even though both lists were complete.
    EXPECT_EQ(coins->allTexts[i]->gameObject().parent(), &button) << i;
    EXPECT_EQ(coins->allTexts[i]->text, scenes::kCoinLabels[i]);
  }
}

TEST_P(SceneKitTest, EveryButtonHasAListener) {
  Load(GetParam().scene);
  std::function<void(const eng::GameObject&)> walk = [&](const eng::GameObject& o) {
    if (auto* b = o.GetComponent<eng::Button>()) {
      // A control that answers only to dragging or the wheel counts as wired; a button fails when
      // all three lists are empty.
      EXPECT_FALSE(b->onClick.empty() && b->onDrag.empty() && b->onWheel.empty()) << o.name;
    }
    // The walk does not ask whether an object is active, so buttons in the hidden panels are
    // checked too.
    for (auto& ch : o.children()) walk(*ch);
  };
  for (auto& r : world->roots())
    if (!r->IsDestroying()) walk(*r);
}

// Each scene appears once, so its name alone makes a unique test name.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneKitTest,
                         ::testing::Values(SceneCase{"keno", 6}, SceneCase{"poker", 0}, SceneCase{"Lobby", 6}),
                         [](const auto& c) { return std::string(c.param.scene); });

}  // namespace

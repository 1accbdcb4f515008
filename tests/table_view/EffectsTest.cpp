/*
 * Exercises three table effects, the confetti shower, the picture animator and the card sounds, in
 * small scenes built in code. The tests register a scene under a name, load it, then step time by
 * hand and read the component's public state. Frame times are chosen so that timers and picture
 * changes land on values worked out beforehand.
 */
#include "table/TableTestWorld.h"  // before gtest

#include <gtest/gtest.h>

#include "table_view/AudioManager.h"
#include "table_view/ImageAnimator.h"
#include "table_view/Window_Confetti.h"

namespace {

class EffectsTest : public table_test::TableTest {
 protected:
  // A 400 x 300 shower with a template piece and two colours.
  Window_Confetti& LoadConfetti() {
    world->RegisterScene("confetti", [](eng::World& w) {
      eng::GameObject& root = w.CreateObject("Confetti");
      root.rect.sizeDelta = {400, 300};
      eng::GameObject& piece = root.CreateChild("Piece");
      piece.rect.sizeDelta = {16, 24};
      piece.AddComponent<eng::Image>();
      // The template is inactive and stays a child of the root, so it counts in children() but not
      // in confettiList.
      piece.SetActive(false);
      auto& c = root.AddComponent<Window_Confetti>();
      c.pfConfetti = &piece;
      c.colorArray = {eng::Colors::Red, eng::Colors::Blue};
    });
    world->LoadSceneNow("confetti");
    return *world->Find("Confetti")->GetComponent<Window_Confetti>();
  }
  // The world steps in whole microseconds; adding half before the cast rounds to the nearest, so
  // 0.02 gives 20000.
  static void Frame(eng::World& w, float seconds) { w.Frame(int64_t(seconds * 1e6f + 0.5f)); }
};

TEST_F(EffectsTest, ConfettiMakesAtMostOneBatchPerFrameHoweverLate) {
  Window_Confetti& c = LoadConfetti();
  ASSERT_EQ(c.confettiList.size(), 1u);  // one piece on creation
  // Starts at -0.03, so the 0.02 s frame takes the timer to -0.05. One 0.033 interval is added
  // back, giving -0.017; catching up fully would take two batches and end at 0.016.
  c.spawnTimer = -0.05f + 0.02f;
  Frame(*world, 0.02f);  // falls to -0.05
  EXPECT_NEAR(c.spawnTimer, -0.017f, 1e-6f);
  const size_t afterFirst = c.confettiList.size();
  EXPECT_GE(afterFirst, 1u + 10u);
  EXPECT_LE(afterFirst, 1u + 39u);
  // The timer is still below zero, so even a 1 ms frame makes a second batch: -0.018 plus 0.033
  // leaves 0.015.
  Frame(*world, 0.001f);
  EXPECT_GE(c.confettiList.size(), afterFirst + 10u);
  EXPECT_NEAR(c.spawnTimer, -0.017f - 0.001f + 0.033f, 1e-6f);

  // Pieces start on the top edge, inside the width.
  for (const auto& piece : c.confettiList) {
    EXPECT_LE(std::abs(piece.transform->rect.anchoredPosition.x), 200.0f);
    EXPECT_LE(piece.moveAmount.y, -150.0f);
    EXPECT_GE(piece.moveAmount.y, -250.0f);
  }
}

TEST_F(EffectsTest, StoppedConfettiKeepsTimingButOnlyLetsPiecesFallOut) {
  Window_Confetti& c = LoadConfetti();
  world->RunFrames(3);
  ASSERT_GT(c.confettiList.size(), 1u);
  c.DisableConfetti();
  const size_t falling = c.confettiList.size();
  // 0.01 less 0.02 is -0.01, so the timer expires; one interval brings it to 0.023 although no
  // batch is made.
  c.spawnTimer = 0.01f;
  Frame(*world, 0.02f);
  EXPECT_NEAR(c.spawnTimer, 0.01f - 0.02f + 0.033f, 1e-6f);  // restarted, nothing made
  EXPECT_LE(c.confettiList.size(), falling);
  world->RunSeconds(2.5);  // 300 units at 150 per second at the slowest
  EXPECT_TRUE(c.confettiList.empty());
  EXPECT_EQ(world->Find("Confetti")->children().size(), 1u);  // only the template is left
}

class AnimatorTest : public table_test::TableTest {
 protected:
  struct Listener {
    int first = 0, looped = 0;
    void First(ImageAnimator*) { ++first; }
    void Looped(ImageAnimator*) { ++looped; }
  };
  // Pictures are named by index, so a run reads as a string of digits. The listener is attached
  // after the load, so anything raised while loading is not counted.
  ImageAnimator& LoadAnimator(bool loop, int pictures) {
    world->RegisterScene("anim", [loop, pictures](eng::World& w) {
      eng::GameObject& o = w.CreateObject("Anim");
      o.AddComponent<eng::Image>();
      auto& a = o.AddComponent<ImageAnimator>();
      a.loop = loop;
      for (int i = 0; i < pictures; ++i) {
        auto p = std::make_shared<eng::Picture>();
        p->path = std::to_string(i);
        a.frameArray.push_back(p);
      }
    });
    world->LoadSceneNow("anim");
    ImageAnimator& a = *world->Find("Anim")->GetComponent<ImageAnimator>();
    a.OnAnimationLoopedFirstTime.Add(&listener, &Listener::First);
    a.OnAnimationLooped.Add(&listener, &Listener::Looped);
    return a;
  }
  // The picture shown after each of n frames of exactly one picture's time.
  std::string Play(ImageAnimator& a, int n) {
    // The picture on show before the first frame comes first, so n frames give n + 1 entries, a
    // dash meaning no sprite.
    std::string seen = a.image->sprite ? a.image->sprite->path : "-";
    for (int i = 0; i < n; ++i) {
      world->Frame(100000);
      seen += a.image->sprite ? a.image->sprite->path : "-";
    }
    return seen;
  }
  Listener listener;
};

TEST_F(AnimatorTest, OneShotStopsOnItsLastPictureAfterOnePass) {
  ImageAnimator& a = LoadAnimator(false, 4);
  EXPECT_EQ(Play(a, 6), "0123333");
  EXPECT_FALSE(a.isPlaying);
  EXPECT_EQ(listener.first, 1);
  EXPECT_EQ(listener.looped, 1);
}

TEST_F(AnimatorTest, LoopStartsOverAndReportsEveryPass) {
  ImageAnimator& a = LoadAnimator(true, 4);
  // Four pictures wrap on frames 4 and 8 of the 9, hence two looped events; the first-time event
  // is not repeated on the second pass.
  EXPECT_EQ(Play(a, 9), "0123012301");
  EXPECT_EQ(listener.first, 1);
  EXPECT_EQ(listener.looped, 2);
  a.StopPlaying();
  EXPECT_EQ(Play(a, 2), "111");
}

TEST_F(AnimatorTest, WithoutPicturesItWaitsForPlayAnimation) {
  ImageAnimator& a = LoadAnimator(false, 0);
  EXPECT_FALSE(a.isPlaying);
  world->RunFrames(5);
  auto p0 = std::make_shared<eng::Picture>(), p1 = std::make_shared<eng::Picture>();
  p0->path = "a";
  p1->path = "b";
  // Shows the first picture at once, moves to b after 0.1 s and stays there because loop is false.
  a.PlayAnimation({p0, p1}, 0.1f);
  EXPECT_EQ(Play(a, 3), "abbb");
}

TEST_F(EffectsTest, CardSoundsTakeSourcesTwoToFourInTurn) {
  world->RegisterScene("sounds", [](eng::World& w) {
    table_test::BuildServices(w);
    w.CreateObject("TableSounds").AddComponent<AudioManager>();
  });
  world->LoadSceneNow("sounds");
  // Discards what loading the scene logged, so the list below holds just the five draws.
  Audio().Drain();
  for (int i = 0; i < 5; ++i) EventManager::Animation::OnOneCardDrawAnimated.Raise();
  EXPECT_EQ(Audio().Drain(), (std::vector<std::string>{"source 2 play card_turn2", "source 3 play card_turn2",
                                                        "source 4 play card_turn2", "source 2 play card_turn2",
                                                        "source 3 play card_turn2"}));
}

}  // namespace

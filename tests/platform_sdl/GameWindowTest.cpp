#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/GameWindow.h"

namespace {

// Records the app hooks it receives; asks SDL to quit after a number of frames.
struct Probe : eng::Component {
  std::vector<std::string>* log = nullptr;
  int quitAfterFrames = -1;
  int frames = 0;
  void Update() override {
    if (++frames == quitAfterFrames) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  }
  void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
  void OnApplicationQuit() override { log->push_back("quit"); }
};

// A real window on SDL's dummy video driver (no display), drawing in software.
struct GameWindowTest : ::testing::Test {
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  std::unique_ptr<sdl::GameWindow> window;
  std::vector<std::string> log;
  Probe* probe = nullptr;

  void SetUp() override {
    // Never a real display, even when the tests run on one (parallel runs would share it).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::WindowOptions o;
    o.software = true;
    o.sizeGiven = true;
    std::string error;
    window = sdl::GameWindow::Open(o, &error);
    ASSERT_TRUE(window) << error;
    world->RegisterScene("t", [this](eng::World& w) {
      auto& root = w.CreateObject("Canvas");
      root.rect.anchorMin = {0, 0};
      root.rect.anchorMax = {1, 1};
      root.rect.sizeDelta = {0, 0};
      probe = &root.AddComponent<Probe>();
      probe->log = &log;
      auto& b = root.CreateChild("Middle");  // 200x200 at the centre of the canvas
      b.rect.sizeDelta = {200, 200};
      b.AddComponent<eng::Image>();
      auto& btn = b.AddComponent<eng::Button>();
      btn.AddListener([this] { log.push_back("click"); });
      btn.onPointerDown.push_back([this] { log.push_back("down"); });
    });
    world->LoadSceneNow("t");
    window->Attach(*world);
  }
  void TearDown() override {
    world.reset();
    window.reset();
  }
  void Send(const SDL_Event& e) { window->HandleEvent(*world, e); }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    Send(e);
  }
  void Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  void WindowEvent(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    Send(e);
  }
};

TEST_F(GameWindowTest, OpensWithTheSoftwareRendererAndALetterboxedCanvas) {
  EXPECT_EQ(window->rendererName(), "software");
  EXPECT_TRUE(window->softwareRenderer());
  const sdl::Letterbox lb = window->CurrentLetterbox();
  EXPECT_FLOAT_EQ(lb.scale, 2.0f / 3);
  EXPECT_TRUE(window->DrawFrame(*world));
  EXPECT_FALSE(window->DrawFrame(*world));  // nothing changed
  WindowEvent(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_TRUE(window->DrawFrame(*world));
}

TEST_F(GameWindowTest, MouseAndTouchReachTheButtonThroughTheLetterbox) {
  Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);  // window centre = canvas centre
  Mouse(SDL_MOUSEBUTTONUP, 640, 360);
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 20);  // a corner: nothing there
  Mouse(SDL_MOUSEBUTTONUP, 20, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));
  log.clear();
  Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7);
  Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the touch
  Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8);                      // a second finger is ignored
  Finger(SDL_FINGERUP, 0.1f, 0.1f, 8);
  Finger(SDL_FINGERUP, 0.5f, 0.5f, 7);
  Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));
}

TEST_F(GameWindowTest, WindowEventsPauseResumeAndQuitTheApp) {
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_FALSE(window->DrawFrame(*world));  // nothing is drawn while minimised
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(window->DrawFrame(*world));
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(window->quitting());
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_q;
  e.key.keysym.mod = KMOD_LCTRL;
  Send(e);
  EXPECT_TRUE(window->quitting());
  e.type = SDL_QUIT;
  Send(e);  // already quitting: the game hears it once
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "pause", "resume", "quit"}));
}

TEST_F(GameWindowTest, RunDrawsFramesUntilTheWindowCloses) {
  probe->quitAfterFrames = 3;
  int firstPresents = 0;
  window->Run(*world, [&] { ++firstPresents; });
  EXPECT_EQ(firstPresents, 1);
  EXPECT_EQ(probe->frames, 3);
  EXPECT_TRUE(world->quitRequested());
  EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
  EXPECT_GT(world->nowMicros(), 0);  // real frame times
}

// The old scene's textures go while its last frame is on screen, before the next scene makes its
// pictures and starts, so the two scenes' textures never add up.
TEST_F(GameWindowTest, AScenesTexturesGoBeforeTheNextSceneIsBuilt) {
  struct Leaver : eng::Component {
    bool leave = false;
    void Update() override {
      if (leave) world().LoadScene("b");
    }
  };
  Leaver* leaver = nullptr;
  auto withPicture = [](eng::World& w, const char* name) -> eng::GameObject& {
    auto pic = std::make_shared<eng::Picture>();
    pic->width = pic->height = 64;
    pic->pixels.assign(64 * 64, 0xff00ff00u);
    auto& o = w.CreateObject(name);
    o.rect.sizeDelta = {300, 300};
    o.AddComponent<eng::Image>().sprite = pic;
    return o;
  };
  world->RegisterScene("a", [&](eng::World& w) { leaver = &withPicture(w, "A").AddComponent<Leaver>(); });
  world->RegisterScene("b", [&](eng::World& w) { withPicture(w, "B"); });
  world->LoadSceneNow("a");
  world->Frame(16667);
  EXPECT_EQ(window->canvas().pictureTextures(), 1u);

  leaver->leave = true;
  world->Frame(16667);  // "a" drawn a last time, then "b" built
  ASSERT_EQ(world->activeSceneName(), "b");
  EXPECT_EQ(window->canvas().pictureTextures(), 0u);
  world->Frame(16667);
  EXPECT_EQ(window->canvas().pictureTextures(), 1u);
}

// A press that changes the scene: the textures go before the next frame builds and starts it.
TEST_F(GameWindowTest, ASceneOpenedByAPressStartsWithTheOldTexturesGone) {
  struct Recorder : eng::Component {
    sdl::GameWindow* window = nullptr;
    size_t texturesAtStart = 99;
    int frames = 0;
    void Start() override { texturesAtStart = window->canvas().pictureTextures(); }
    void Update() override {
      if (++frames == 2) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
      }
    }
  };
  Recorder* recorder = nullptr;
  world->RegisterScene("a", [&](eng::World& w) {
    auto& o = w.CreateObject("A");
    o.rect.sizeDelta = {1920, 1080};
    auto pic = std::make_shared<eng::Picture>();
    pic->width = pic->height = 64;
    pic->pixels.assign(64 * 64, 0xff0000ffu);
    o.AddComponent<eng::Image>().sprite = pic;
    o.AddComponent<eng::Button>().AddListener([&w] { w.LoadScene("b"); });
  });
  world->RegisterScene("b", [&](eng::World& w) {
    recorder = &w.CreateObject("B").AddComponent<Recorder>();
    recorder->window = window.get();
  });
  world->LoadSceneNow("a");
  world->Frame(16667);
  ASSERT_EQ(window->canvas().pictureTextures(), 1u);

  SDL_Event e{};
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 640;
  e.button.y = 360;
  e.type = SDL_MOUSEBUTTONDOWN;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  window->Run(*world);
  ASSERT_EQ(world->activeSceneName(), "b");
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->texturesAtStart, 0u);
}

}  // namespace

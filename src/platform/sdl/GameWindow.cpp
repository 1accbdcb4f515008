#include "platform/sdl/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/DebugLog.h"
#include "platform/World.h"

namespace sdl {

namespace {

// Falls back to a 16:9 size that fits the display when the default does not.
void FitToDisplay(int* w, int* h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const float k = std::min({1.0f, float(usable.w) * 0.95f / float(*w), float(usable.h) * 0.9f / float(*h)});
  *w = std::max(320, int(float(*w) * k));
  *h = std::max(180, int(float(*h) * k));
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start the video system");
  // Without a display SDL settles for a window nobody can see; say so unless it was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (!asked || !*asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
    return nullptr;
  }
  std::unique_ptr<GameWindow> gw(new GameWindow());
  const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  gw->software_ = o.software || (forced && std::strcmp(forced, "software") == 0);
  // The software path draws into the window surface; without this SDL would make that
  // surface through OpenGL and load a whole GL stack for it.
  if (gw->software_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  int w = std::max(o.width, 1), h = std::max(o.height, 1);
  if (!o.sizeGiven) FitToDisplay(&w, &h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  gw->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!gw->window_) return fail("cannot open a window");
  SDL_SetWindowMinimumSize(gw->window_, 320, 180);

  if (!gw->software_) {
    gw->renderer_ = SDL_CreateRenderer(gw->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!gw->renderer_) {
      eng::Debug::Log(std::string("video: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
      gw->software_ = true;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (!gw->renderer_) gw->renderer_ = SDL_CreateRenderer(gw->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!gw->renderer_) return fail("cannot create a renderer");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(gw->renderer_, &info) == 0 && std::strcmp(info.name, "software") == 0) gw->software_ = true;
  gw->canvas_ = std::make_unique<CanvasRenderer>(gw->renderer_);
  gw->canvas_->SetFastRotation(gw->software_);
  return gw;
}

GameWindow::~GameWindow() {
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string GameWindow::rendererName() const {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
  return "";
}

bool GameWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void GameWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  forceRedraw_ = true;
}

Letterbox GameWindow::CurrentLetterbox() const {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  return Letterbox::Fit(dw, dh, ww, wh);
}

void GameWindow::Attach(eng::World& world) {
  world.renderer = [this](eng::World& w) { DrawFrame(w); };
}

bool GameWindow::DrawFrame(eng::World& world) {
  const bool drew = DrawAndPresent(world);
  // The scene changes at the end of this frame: what is on screen stays there, and the old
  // scene's textures go now, before the new scene makes its pictures and its start synthesises
  // its music, so the two never add up. The new scene draws everything afresh anyway.
  if (world.HasPendingLoad()) DropTextures();
  return drew;
}

bool GameWindow::DrawAndPresent(eng::World& world) {
  if (life_.minimised()) return false;  // nothing would be seen
  const auto start = std::chrono::steady_clock::now();
  if (!canvas_->Draw(world, CurrentLetterbox(), forceRedraw_)) return false;
  SDL_RenderPresent(renderer_);
  lastDrawMillis_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  forceRedraw_ = false;
  if (!presented_) {
    presented_ = true;
    if (onFirstPresent_) onFirstPresent_();
  }
#if defined(__GLIBC__)
  // The old scene's art leaves holes in the middle of the heap that the allocator would keep
  // resident; hand their pages back once the new scene's first frame has let it go.
  if (canvas_->sceneReplaced()) malloc_trim(0);
#endif
  if (world.activeSceneName() != presentedScene_) {
    presentedScene_ = world.activeSceneName();
    if (onScenePresented_) onScenePresented_(presentedScene_);
  }
  return true;
}

void GameWindow::Quit(eng::World& world) {
  if (quitting_) return;
  quitting_ = true;
  world.Quit();
}

void GameWindow::HandleEvent(eng::World& world, const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const eng::Vec2 p = CurrentLetterbox().WindowToCanvas({float(e.button.x), float(e.button.y)});
      if (e.type == SDL_MOUSEBUTTONDOWN) world.PointerDown(p);
      else world.PointerUp(p);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      world.PointerMove(CurrentLetterbox().WindowToCanvas({float(e.motion.x), float(e.motion.y)}));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const float notches = float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      world.Wheel(CurrentLetterbox().WindowToCanvas({float(mx), float(my)}), notches);
      break;
    }
    case SDL_FINGERMOTION: {
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      world.PointerMove(CurrentLetterbox().TouchToCanvas({e.tfinger.x, e.tfinger.y}, ww, wh));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // One pointer, like the mouse: the first finger down until it lifts.
      const bool down = e.type == SDL_FINGERDOWN;
      if (down && fingerDown_) break;
      if (!down && (!fingerDown_ || e.tfinger.fingerId != finger_)) break;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      const eng::Vec2 p = CurrentLetterbox().TouchToCanvas({e.tfinger.x, e.tfinger.y}, ww, wh);
      fingerDown_ = down;
      finger_ = e.tfinger.fingerId;
      if (down) world.PointerDown(p);
      else world.PointerUp(p);
      break;
    }
    case SDL_KEYDOWN: {
      const KeyAction a = keys_.KeyDown(world, e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0);
      if (a == KeyAction::Quit) Quit(world);
      if (a == KeyAction::ToggleFullscreen && e.key.repeat == 0) ToggleFullscreen();
      break;
    }
    case SDL_KEYUP: keys_.KeyUp(world, e.key.keysym.sym); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: forceRedraw_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: keys_.Cancel(); break;
        default: break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET: canvas_->Reset(); forceRedraw_ = true; break;
    case SDL_RENDER_TARGETS_RESET: forceRedraw_ = true; break;
    default: break;
  }
  switch (life_.OnEvent(e)) {
    case AppAction::Pause: world.Pause(true); break;
    case AppAction::Resume: world.Pause(false); break;
    case AppAction::Quit: Quit(world); break;
    case AppAction::None: break;
  }
}

bool GameWindow::PumpEvents(eng::World& world) {
  SDL_Event e;
  while (!quitting_ && SDL_PollEvent(&e)) HandleEvent(world, e);
  return !quitting_;
}

void GameWindow::DropTextures() {
  canvas_->Reset();
  forceRedraw_ = true;
#if defined(__GLIBC__)
  malloc_trim(0);  // the freed textures lie in the middle of the heap
#endif
}

void GameWindow::Begin(eng::World& world, std::function<void()> onFirstPresent) {
  onFirstPresent_ = std::move(onFirstPresent);
  Attach(world);
}

bool GameWindow::Step(eng::World& world, int64_t dtMicros) {
  if (!PumpEvents(world)) return false;
  // A load asked for by input takes effect as the frame starts: the textures go first.
  if (world.HasPendingLoad()) DropTextures();
  world.Frame(dtMicros);
  if (world.quitRequested()) return false;
#if defined(__GLIBC__)
  // Pictures, copies and art in the making come and go all through a scene (a celebration,
  // a shower) and leave free pages in the middle of the heap that the allocator keeps
  // resident; handed back now and then, the next such burst starts from less.
  constexpr uint64_t kTrimEvery = 120;  // two seconds
  if (++framesStepped_ % kTrimEvery == 0) malloc_trim(0);
#endif
  return true;
}

void GameWindow::Run(eng::World& world, std::function<void()> onFirstPresent) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kPeriod = std::chrono::nanoseconds(16'666'667);
  // A long stall (a dragged window, a debugger) resumes as one ordinary slow frame.
  constexpr int64_t kMaxFrameMicros = 333'333;
  Begin(world, std::move(onFirstPresent));
  auto last = Clock::now();
  auto next = last;
  for (;;) {
    const auto now = Clock::now();
    const int64_t dt = std::clamp<int64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now - last).count(), 0, kMaxFrameMicros);
    last = now;
    if (!Step(world, dt)) break;
    // Frame pacing: sleep to the next 60 Hz tick; when far behind, start counting afresh.
    next += kPeriod;
    const auto after = Clock::now();
    if (next + kPeriod < after) next = after;
    else if (next > after) std::this_thread::sleep_until(next);
  }
}

}  // namespace sdl

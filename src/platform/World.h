#pragma once
// The World runs the game: the scene tree, scene loading, the frame loop, game time, and the
// services components reach. Timed work belongs to its Scheduler, the pointer to its
// PointerRouter; the World forwards to both so components need not know them.
// One thread. Order of a frame (Frame()):
//   1. input (the back end delivers pointer and keys before calling Frame)
//   2. Start of components that have not started
//   3. Update
//   4. delayed calls that are due (in due-time order), then routines that are due
//   5. tweens
//   6. drawing (the renderer hook)
//   7. routines waiting for the end of the frame
//   8. destruction of objects destroyed during the frame
//   9. a pending scene load
// Game time advances at the start of the frame. Time is kept in integer microseconds so that a
// wait of N seconds resumes on the frame it should, whatever the frame rate.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/PointerRouter.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Tween.h"

namespace eng {

class Button;

class World {
 public:
  // The canvas every scene is laid out on.
  static constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- scenes ----
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Takes effect at the end of the current frame (or at the next Frame() when called between
  // frames): objects not kept are deactivated and destroyed, then the scene is built.
  void LoadScene(const std::string& name);
  // Loads at once; for boot code and tests, never from inside a frame.
  void LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  bool HasPendingLoad() const { return !pendingScene_.empty(); }

  // ---- objects ----
  // Creates a root object; inside a scene builder its components wake after the build.
  GameObject& CreateObject(const std::string& name);
  GameObject& CreateObject(const std::string& name, GameObject& parent) { return parent.CreateChild(name); }
  // Copies a template object (its subtree and copyable components) under a parent.
  GameObject& Instantiate(const GameObject& tmpl, GameObject& parent);
  void Destroy(GameObject& obj);
  void DontDestroyOnLoad(GameObject& obj);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // First active object with this name, depth first in drawing order; "A/B" finds B under A.
  GameObject* Find(const std::string& path) const;
  // Roots in drawing order (sorting layer, then creation order).
  std::vector<GameObject*> RootsInDrawOrder() const;
  // An object's rectangle on the canvas (y up, origin lower left), scale applied, rotation not.
  Rect CanvasRect(const GameObject& obj) const;
  // The same, and what one of the object's own units measures on the canvas (its scale and its
  // ancestors').
  Rect CanvasRect(const GameObject& obj, Vec2* scale) const;

  // ---- pointer (see PointerRouter) ----
  Button* HitTest(Vec2 canvasPoint) const { return pointer_.HitTest(canvasPoint); }
  void PointerDown(Vec2 canvasPoint) { pointer_.PointerDown(canvasPoint); }
  void PointerUp(Vec2 canvasPoint) { pointer_.PointerUp(canvasPoint); }
  void PointerMove(Vec2 canvasPoint) { pointer_.PointerMove(canvasPoint); }
  void Wheel(Vec2 canvasPoint, float notches) { pointer_.Wheel(canvasPoint, notches); }

  // ---- frame loop and time ----
  void Frame(int64_t dtMicros);
  // Runs frames of exactly 1/60 s (the headless virtual clock) without drift.
  void RunFrames(int n);
  void RunSeconds(double seconds);
  int64_t nowMicros() const { return now_; }
  float time() const { return float(double(now_) / 1e6); }
  float deltaTime() const { return dt_; }
  uint64_t frameCount() const { return frame_; }
  bool InFrame() const { return inFrame_; }

  // ---- application ----
  void Pause(bool paused);  // OnApplicationPause to every live component
  void Quit();              // OnApplicationQuit to every live component; the owner then ends its loop
  bool quitRequested() const { return quit_; }

  // ---- services ----
  Resources& resources() { return resources_; }
  Scheduler& scheduler() { return scheduler_; }
  Tweens& tweens() { return scheduler_.tweens(); }
  Settings& settings() { return *settings_; }
  void SetSettings(std::unique_ptr<Settings> s);
  AudioBackend& audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioBackend> a);
  Clock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<Clock> c);
  Screen& screen() { return *screen_; }
  void SetScreen(std::unique_ptr<Screen> s);
  // Further services by interface type: Provide<IAds>(std::move(impl)); Get<IAds>() (nullptr when absent).
  template <class T>
  void Provide(std::shared_ptr<T> service) { services_[std::type_index(typeid(T))] = std::move(service); }
  template <class T>
  T* Get() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // Called in step 6 of every frame.
  std::function<void(World&)> renderer;

  // ---- used by Component and GameObject (the timed ones forward to the Scheduler) ----
  void StartRoutine(Component& owner, Routine routine) { scheduler_.StartRoutine(owner, std::move(routine)); }
  void StopRoutines(const Component& owner) { scheduler_.StopRoutines(owner); }
  void ScheduleInvoke(Component& owner, const std::string& name, float delay) { scheduler_.Invoke(owner, name, delay); }
  void CancelInvoke(const Component& owner, const std::string& name) { scheduler_.CancelInvoke(owner, name); }
  bool IsInvoking(const Component& owner, const std::string& name) const { return scheduler_.IsInvoking(owner, name); }
  bool building() const { return building_ > 0; }
  void OnAttached(Component& c);
  void ActivationChanged(GameObject& obj, bool nowActive);
  void ComponentEnabledChanged(Component& c);
  size_t RoutineCount() const { return scheduler_.RoutineCount(); }
  size_t PendingInvokeCount() const { return scheduler_.PendingInvokeCount(); }

 private:
  void Wake(GameObject& obj);  // Awake + OnEnable of a built subtree
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void StartPending();
  void DestroyPending();
  void DoSceneLoad(const std::string& name);
  // Every enabled component on an active object, in tree order (only those with frame hooks
  // when asked), over a snapshot.
  template <class F>
  void ForEachComponent(F&& f, bool frameHooksOnly);

  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> building_list_;
  int building_ = 0;
  std::vector<GameObject*> toDestroy_;
  PointerRouter pointer_{*this};

  std::vector<Component*> scratch_;
  bool startsPending_ = false;

  int64_t now_ = 0;
  float dt_ = 0;
  uint64_t frame_ = 0;
  uint64_t virtualFrames_ = 0;
  bool inFrame_ = false;
  bool quit_ = false;

  Resources resources_;
  Scheduler scheduler_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Screen> screen_;
  std::map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace eng

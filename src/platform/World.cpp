/*
 * Owns the object tree and carries it through scene loads and frames. While building_ is above
 * zero no lifecycle hook runs on half-made objects; afterwards Wake walks the finished subtree and
 * calls Awake and OnEnable. Destruction takes two steps: Destroy disables a subtree and marks it
 * dead at once, DestroyPending later calls OnDestroy and frees it, so the raw pointers a frame's
 * walks collect stay valid. Frame sets the time before any hook runs, and performs a requested
 * scene load at its start or its end.
 */
#include "platform/World.h"

#include <algorithm>
#include <cmath>

#include "platform/DebugLog.h"
#include "platform/MemorySettings.h"

namespace eng {

// Every service slot is filled from the start, because the accessors and Frame dereference them
// unchecked.
World::World()
    : settings_(std::make_unique<MemorySettings>()),
      audio_(std::make_unique<HeadlessAudio>()),
      clock_(std::make_unique<ManualClock>()),
      screen_(std::make_unique<FixedScreen>()) {}

World::~World() {
  // Deactivate and destroy everything so components unhook from process-wide events.
  for (auto& root : roots_) {
    // A root already being destroyed had its components disabled by Destroy.
    if (root->activeInHierarchy() && !root->IsDestroying()) ActivationChanged(*root, false);
  }
  for (auto& root : roots_) Walk(*root, [](GameObject& o) {
    for (auto& c : o.components())
      if (c->awoken_) c->OnDestroy();
  });
  // Routines and delayed calls belong to components, so they go before the objects do.
  scheduler_.Clear();
  // Members are destroyed in reverse order of declaration, which would end the services before the
  // objects. Clearing here lets component destructors run while the services still exist.
  roots_.clear();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }
bool World::HasScene(const std::string& name) const { return scenes_.count(name) > 0; }

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // Only the name is kept, so of several requests before the load the last one wins.
  pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // A request left standing would make the next Frame replace the scene loaded here.
  pendingScene_.clear();
  DoSceneLoad(name);
}

void World::DoSceneLoad(const std::string& name) {
  // Unload: everything not kept is deactivated, then destroyed.
  std::vector<GameObject*> going;
  // Pointers are gathered first because Destroy runs OnDisable hooks, and a hook that creates a
  // root object may reallocate roots_.
  for (auto& root : roots_)
    if (!root->keepAcrossLoads_ && !root->IsDestroying()) going.push_back(root.get());
  for (GameObject* g : going) Destroy(*g);
  // The old scene's OnDestroy hooks finish before the builder creates anything.
  DestroyPending();

  activeScene_ = name;
  building_list_.clear();
  // A counter, not a flag: Instantiate inside a builder raises it again, and its end must not
  // count as the end of the build.
  ++building_;
  scenes_[name](*this);
  --building_;
  // Wake runs hooks, so it works from a local copy that a build started by a hook cannot change.
  // The list holds roots only; children are reached by Wake's walk.
  const auto built = building_list_;
  building_list_.clear();
  for (GameObject* g : built)
    if (g->IsAlive() && g->activeInHierarchy()) Wake(*g);
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(const std::string& name) {
  auto obj = std::make_unique<GameObject>(name);
  obj->world_ = this;
  // The vector holds pointers, so this reference survives later growth of roots_.
  GameObject& ref = *obj;
  roots_.push_back(std::move(obj));
  if (building_ > 0) building_list_.push_back(&ref);
  return ref;
}

namespace {
// Copies the layout, the active state, the live components and, by recursion, the children. The
// caller must have raised building_, or hooks would run on a partly copied subtree.
void CopyInto(const GameObject& from, GameObject& to) {
  to.rect = from.rect;
  to.sortingLayer = from.sortingLayer;
  if (!from.activeSelf()) to.SetActive(false);
  for (auto& c : from.components()) {
    if (!c->IsAlive()) continue;
    if (auto copy = c->Clone()) {
      to.AdoptComponent(std::move(copy));  // the World is building: no hook runs yet
    } else {
      Debug::LogWarning(std::string("Instantiate: component ") + c->TypeName() + " of '" + from.name +
                        "' cannot be copied");
    }
  }
  for (auto& ch : from.children()) CopyInto(*ch, to.CreateChild(ch->name));
}
}  // namespace

GameObject& World::Instantiate(const GameObject& tmpl, GameObject& parent) {
  ++building_;
  GameObject& copy = parent.CreateChild(tmpl.name);
  CopyInto(tmpl, copy);
  --building_;
  // Inside a scene builder or an outer copy the count is still above zero, and the copy is woken
  // with the rest. Under an inactive parent it stays asleep until ActivationChanged wakes it.
  if (building_ == 0 && copy.activeInHierarchy() && !copy.IsDestroying()) Wake(copy);
  return copy;
}

void World::Destroy(GameObject& obj) {
  if (obj.destroying_) return;
  // Must come before Kill, so that OnDisable runs on components that are still alive.
  if (obj.activeInHierarchy()) ActivationChanged(obj, false);
  Walk(obj, [](GameObject& o) {
    o.destroying_ = true;
    for (auto& c : o.components()) c->Kill();
    o.Kill();
  });
  // Their routines end now, their delayed calls and tweens with them.
  scheduler_.CancelDead();
  // Only queued, since the call may come from a hook of this very object.
  toDestroy_.push_back(&obj);
}

void World::DontDestroyOnLoad(GameObject& obj) {
  // DoSceneLoad looks at the flag on roots only, so keeping a child keeps its whole tree.
  GameObject* root = &obj;
  while (root->parent_) root = root->parent_;
  root->keepAcrossLoads_ = true;
}

void World::DestroyPending() {
  // An OnDestroy hook may destroy further objects; they land in the emptied queue and the next
  // round takes them.
  while (!toDestroy_.empty()) {
    auto batch = std::move(toDestroy_);
    toDestroy_.clear();
    // All OnDestroy hooks of the batch run before anything in it is freed, so they can still reach
    // one another's objects.
    for (GameObject* obj : batch) {
      Walk(*obj, [](GameObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i) {
          Component& c = *o.components()[i];
          if (c.awoken_) c.OnDestroy();
        }
      });
    }
    for (GameObject* obj : batch) {
      auto& siblings = obj->parent_ ? obj->parent_->children_ : roots_;
      auto it = std::find_if(siblings.begin(), siblings.end(), [obj](auto& p) { return p.get() == obj; });
      if (it != siblings.end()) siblings.erase(it);
    }
  }
}

std::vector<GameObject*> World::RootsInDrawOrder() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->sortingLayer < b->sortingLayer; });
  return out;
}

GameObject* World::Find(const std::string& path) const {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // The first active object in drawing order named as the last part, whose ancestors carry the
  // earlier parts in order (at any depth between them).
  const auto matches = [&parts](const GameObject& o) {
    if (o.name != parts.back()) return false;
    size_t want = parts.size() - 1;
    // Climbs from the parent, ticking off names from right to left. For "A/B/C" and the chain A,
    // B, X, C, want starts at 2, X is passed over, B makes it 1 and A makes it 0, a match.
    for (const GameObject* a = o.parent(); a && want > 0; a = a->parent())
      if (a->name == parts[want - 1]) --want;
    return want == 0;
  };
  GameObject* found = nullptr;
  for (GameObject* r : RootsInDrawOrder()) {
    WalkActive(*r, [&](GameObject& o) {
      if (!matches(o)) return WalkStep::Into;
      found = &o;
      return WalkStep::Stop;
    });
    if (found) break;
  }
  return found;
}

Rect World::CanvasRect(const GameObject& obj) const { return CanvasRect(obj, nullptr); }

// Recurses up to the root, which is placed on the full canvas at scale 1, then places each level
// inside its parent's result. Nothing is cached, so the cost grows with depth.
Rect World::CanvasRect(const GameObject& obj, Vec2* scale) const {
  Vec2 parentScale{1, 1};
  const Rect parent =
      obj.parent() ? CanvasRect(*obj.parent(), &parentScale) : Rect{0, 0, kCanvasWidth, kCanvasHeight};
  const Placement p = Place(obj.rect, parent, parentScale);
  if (scale) *scale = p.scale;
  return p.rect;
}

// ---------------------------------------------------------------- lifecycle

void World::OnAttached(Component& c) {
  if (building_ > 0) return;
  GameObject& o = c.gameObject();
  if (o.IsDestroying() || !o.activeInHierarchy()) return;
  // Set before the call, so a hook that leads back here or to Wake cannot run Awake twice.
  c.awoken_ = true;
  c.Awake();
  EnableComponent(c);
}

void World::EnableComponent(Component& c) {
  // enableCalled_ pairs each OnEnable with one OnDisable and makes repeated calls harmless. The
  // other conditions are checked afresh because Awake may have just disabled or destroyed the
  // component.
  if (!c.IsAlive() || !c.enabled_ || c.enableCalled_) return;
  GameObject& o = c.gameObject();
  if (o.IsDestroying() || !o.activeInHierarchy()) return;
  c.enableCalled_ = true;
  if (!c.started_ && c.frameHooks_) startsPending_ = true;
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

// Serves the first waking and every reactivation; an awoken component gets only OnEnable. Each
// component's OnEnable follows its own Awake directly, so Awake must not rely on later components
// being awake.
void World::Wake(GameObject& root) {
  WalkActive(root, [this](GameObject& o) {
    // By index, because a hook may add components and reallocate the vector.
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      if (!c.IsAlive()) continue;
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      EnableComponent(c);
    }
  });
}

void World::ActivationChanged(GameObject& obj, bool nowActive) {
  if (building_ > 0) return;
  if (nowActive) {
    Wake(obj);
    return;
  }
  Walk(obj, [this](GameObject& o) {
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      DisableComponent(c);
      // Routines end with the object's activity, even those of a disabled component;
      // ComponentEnabledChanged does not stop them.
      scheduler_.StopRoutines(c);
    }
  });
}

void World::ComponentEnabledChanged(Component& c) {
  if (building_ > 0) return;
  if (c.enabled_) {
    GameObject& o = c.gameObject();
    if (o.IsDestroying() || !o.activeInHierarchy()) return;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

template <class F>
void World::ForEachComponent(F&& f, bool frameHooksOnly) {
  // Raw pointers are safe here: objects are freed only at the end of the frame, and a component
  // that goes away meanwhile reads as dead or disabled.
  std::vector<Component*>& list = scratch_;
  list.clear();
  for (GameObject* r : RootsInDrawOrder())
    WalkActive(*r, [&](GameObject& o) {
      for (auto& c : o.components())
        if (c->enableCalled_ && (c->frameHooks_ || !frameHooksOnly)) list.push_back(c.get());
    });
  const std::vector<Component*> snapshot = list;  // a hook may start another walk
  // Checked again, as an earlier hook may have destroyed or disabled it. Components enabled during
  // the walk are not in the snapshot.
  for (Component* c : snapshot)
    if (c->IsAlive() && c->enableCalled_) f(*c);
}

void World::StartPending() {
  if (!startsPending_) return;
  // Lowered before the walk, so a component enabled by a Start hook raises it again and is started
  // next frame.
  startsPending_ = false;
  ForEachComponent(
      [](Component& c) {
        if (!c.started_) {
          c.started_ = true;
          c.Start();
        }
      },
      true);
}

void World::Pause(bool paused) {
  // Components without frame hooks are included here, unlike for Start and Update.
  ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); }, false);
}

void World::Quit() {
  ForEachComponent([](Component& c) { c.OnApplicationQuit(); }, false);
  quit_ = true;
}

// ---------------------------------------------------------------- frame

void World::Frame(int64_t dtMicros) {
  if (dtMicros < 0) dtMicros = 0;
  inFrame_ = true;
  // Should a hook throw past the frame, the world is still out of the frame afterwards.
  struct LeaveFrame {
    bool& inFrame;
    ~LeaveFrame() { inFrame = false; }
  } leave{inFrame_};
  ++frame_;
  now_ += dtMicros;
  dt_ = float(double(dtMicros) / 1e6);
  scheduler_.SetTime(now_, frame_);
  audio_->Advance(now_);
  // A load asked for between frames takes effect before this frame's work.
  if (!pendingScene_.empty()) {
    // The request is emptied before loading, so a LoadScene made by the builder or an Awake
    // survives as a new one.
    const std::string next = std::exchange(pendingScene_, {});
    DoSceneLoad(next);
  }
  StartPending();
  ForEachComponent(
      [](Component& c) {
        // Skips components enabled too late for this frame's StartPending; Start always precedes
        // Update.
        if (c.started_) c.Update();
      },
      true);
  scheduler_.RunDue();
  if (renderer) renderer(*this);
  scheduler_.RunEndOfFrame();
  DestroyPending();
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    const std::string next = std::exchange(pendingScene_, {});
    DoSceneLoad(next);
  }
}

void World::RunFrames(int n) {
  for (int i = 0; i < n && !quit_; ++i) {
    // Each step is the difference of two rounded totals, so rounding never adds up: the steps are
    // 16667, 16666 and 16667 microseconds, exactly 50000 after three frames.
    const int64_t before = int64_t(std::llround(double(virtualFrames_) * 1e6 / 60.0));
    ++virtualFrames_;
    const int64_t after = int64_t(std::llround(double(virtualFrames_) * 1e6 / 60.0));
    Frame(after - before);
  }
}

void World::RunSeconds(double seconds) { RunFrames(int(std::llround(seconds * 60.0))); }

// ---------------------------------------------------------------- services

void World::SetSettings(std::unique_ptr<Settings> s) { settings_ = std::move(s); }
// The old service is destroyed here, so references taken from audio() earlier become invalid; the
// new one must not be null.
void World::SetAudio(std::unique_ptr<AudioBackend> a) { audio_ = std::move(a); }
void World::SetClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }
void World::SetScreen(std::unique_ptr<Screen> s) { screen_ = std::move(s); }

}  // namespace eng

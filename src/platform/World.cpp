#include "platform/World.h"

#include <algorithm>
#include <cmath>

#include "platform/DebugLog.h"
#include "platform/MemorySettings.h"
#include "platform/Widgets.h"

namespace eng {

namespace {
constexpr int64_t kSlackMicros = 1;  // rounding of frame times and waits to whole microseconds

int64_t ToMicros(double seconds) { return int64_t(std::llround(seconds * 1e6)); }

template <class F>
void Walk(GameObject& obj, F&& f) {
  f(obj);
  for (size_t i = 0; i < obj.children().size(); ++i) Walk(*obj.children()[i], f);
}
}  // namespace

World::World()
    : tweens_(*this),
      settings_(std::make_unique<MemorySettings>()),
      audio_(std::make_unique<HeadlessAudio>()),
      clock_(std::make_unique<ManualClock>()),
      screen_(std::make_unique<FixedScreen>()) {}

World::~World() {
  // Deactivate and destroy everything so components unhook from process-wide events.
  for (auto& root : roots_) {
    if (root->activeInHierarchy() && !root->IsDestroying()) ActivationChanged(*root, false);
  }
  for (auto& root : roots_) Walk(*root, [](GameObject& o) {
    for (auto& c : o.components())
      if (c->awoken_) c->OnDestroy();
  });
  for (auto& r : routines_)
    if (r.h) r.h.destroy();
  routines_.clear();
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
  pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  pendingScene_.clear();
  DoSceneLoad(name);
}

void World::DoSceneLoad(const std::string& name) {
  // Unload: everything not kept is deactivated, then destroyed.
  std::vector<GameObject*> going;
  for (auto& root : roots_)
    if (!root->keepAcrossLoads_ && !root->IsDestroying()) going.push_back(root.get());
  for (GameObject* g : going) Destroy(*g);
  DestroyPending();

  activeScene_ = name;
  building_list_.clear();
  ++building_;
  scenes_[name](*this);
  --building_;
  const auto built = building_list_;
  building_list_.clear();
  for (GameObject* g : built)
    if (g->IsAlive() && g->activeInHierarchy()) Wake(*g);
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(const std::string& name) {
  auto obj = std::make_unique<GameObject>(name);
  obj->world_ = this;
  GameObject& ref = *obj;
  roots_.push_back(std::move(obj));
  if (building_ > 0) building_list_.push_back(&ref);
  return ref;
}

namespace {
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
  if (building_ == 0 && copy.activeInHierarchy() && !copy.IsDestroying()) Wake(copy);
  return copy;
}

void World::Destroy(GameObject& obj) {
  if (obj.destroying_) return;
  if (obj.activeInHierarchy()) ActivationChanged(obj, false);
  Walk(obj, [this](GameObject& o) {
    o.destroying_ = true;
    for (auto& c : o.components()) {
      StopRoutines(*c);
      c->Kill();
    }
    o.Kill();
  });
  toDestroy_.push_back(&obj);
}

void World::DontDestroyOnLoad(GameObject& obj) {
  GameObject* root = &obj;
  while (root->parent_) root = root->parent_;
  root->keepAcrossLoads_ = true;
}

void World::DestroyPending() {
  while (!toDestroy_.empty()) {
    auto batch = std::move(toDestroy_);
    toDestroy_.clear();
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
  // Depth first over active objects; each further part is searched below the previous match.
  std::function<GameObject*(GameObject&, size_t)> search = [&](GameObject& o, size_t part) -> GameObject* {
    if (!o.activeSelf() || o.IsDestroying()) return nullptr;
    if (o.name == parts[part]) {
      if (part + 1 == parts.size()) return &o;
      for (auto& ch : o.children())
        if (auto* f = search(*ch, part + 1)) return f;
    }
    for (auto& ch : o.children())
      if (auto* f = search(*ch, part)) return f;
    return nullptr;
  };
  for (GameObject* r : RootsInDrawOrder())
    if (auto* f = search(*r, 0)) return f;
  return nullptr;
}

Rect World::CanvasRect(const GameObject& obj) const { return CanvasRect(obj, nullptr); }

Rect World::CanvasRect(const GameObject& obj, Vec2* scale) const {
  Vec2 parentScale{1, 1};
  const Rect parent =
      obj.parent() ? CanvasRect(*obj.parent(), &parentScale) : Rect{0, 0, kCanvasWidth, kCanvasHeight};
  if (scale) *scale = {parentScale.x * obj.rect.scale.x, parentScale.y * obj.rect.scale.y};
  return obj.rect.Scaled(obj.rect.Resolve(parent, parentScale));
}

// ---------------------------------------------------------------- pointer

Button* World::HitTest(Vec2 p) const {
  std::function<const GameObject*(const GameObject&)> top = [&](const GameObject& o) -> const GameObject* {
    if (!o.activeSelf() || o.IsDestroying()) return nullptr;
    for (size_t i = o.children().size(); i-- > 0;)
      if (auto* hit = top(*o.children()[i])) return hit;
    bool target = false;
    bool hasGraphic = false;
    for (auto& c : o.components()) {
      if (!c->IsAlive()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get())) {
        hasGraphic = true;
        target |= img->raycastTarget && img->enabled();
      } else if (auto* txt = dynamic_cast<const Text*>(c.get())) {
        target |= txt->raycastTarget && txt->enabled();
      }
    }
    if (!hasGraphic && o.GetComponent<Button>()) target = true;
    if (target && CanvasRect(o).Contains(p)) return &o;
    return nullptr;
  };
  const auto order = RootsInDrawOrder();
  for (size_t i = order.size(); i-- > 0;) {
    if (const GameObject* hit = top(*order[i])) {
      for (const GameObject* o = hit; o; o = o->parent())
        if (auto* b = o->GetComponent<Button>()) return b->Accepts() ? b : nullptr;
      return nullptr;
    }
  }
  return nullptr;
}

void World::PointerDown(Vec2 p) {
  Button* b = HitTest(p);
  pressed_ = b;
  pressedToken_ = b ? b->Token() : nullptr;
  if (b) b->PointerDown();
}

void World::PointerUp(Vec2 p) {
  Button* b = (pressedToken_ && pressedToken_->alive) ? pressed_ : nullptr;
  pressed_ = nullptr;
  pressedToken_.reset();
  if (!b) return;
  b->PointerUp();
  if (b->IsAlive() && HitTest(p) == b) b->Click();
}

// ---------------------------------------------------------------- lifecycle

void World::OnAttached(Component& c) {
  if (building_ > 0) return;
  GameObject& o = c.gameObject();
  if (o.IsDestroying() || !o.activeInHierarchy()) return;
  c.awoken_ = true;
  c.Awake();
  EnableComponent(c);
}

void World::EnableComponent(Component& c) {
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

void World::Wake(GameObject& root) {
  std::function<void(GameObject&)> wake = [&](GameObject& o) {
    if (!o.activeSelf() || o.IsDestroying()) return;
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      if (!c.IsAlive()) continue;
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      EnableComponent(c);
    }
    for (size_t i = 0; i < o.children().size(); ++i) wake(*o.children()[i]);
  };
  wake(root);
}

void World::ActivationChanged(GameObject& obj, bool nowActive) {
  if (building_ > 0) return;
  if (nowActive) {
    Wake(obj);
    return;
  }
  std::function<void(GameObject&)> sleep = [&](GameObject& o) {
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      DisableComponent(c);
      StopRoutines(c);
    }
    for (size_t i = 0; i < o.children().size(); ++i) sleep(*o.children()[i]);
  };
  sleep(obj);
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
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    if (!o.activeSelf() || o.IsDestroying()) return;
    for (auto& c : o.components())
      if (c->enableCalled_ && (c->frameHooks_ || !frameHooksOnly)) list.push_back(c.get());
    for (auto& ch : o.children()) collect(*ch);
  };
  for (GameObject* r : RootsInDrawOrder()) collect(*r);
  const std::vector<Component*> snapshot = list;  // a hook may start another walk
  for (Component* c : snapshot)
    if (c->IsAlive() && c->enableCalled_) f(*c);
}

void World::StartPending() {
  if (!startsPending_) return;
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
  ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); }, false);
}

void World::Quit() {
  ForEachComponent([](Component& c) { c.OnApplicationQuit(); }, false);
  quit_ = true;
}

// ---------------------------------------------------------------- routines

void World::StartRoutine(Component& owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return;
  if (!owner.IsAlive() || owner.gameObject().IsDestroying() || !owner.gameObject().activeInHierarchy()) {
    Debug::LogWarning(std::string("Routine of ") + owner.TypeName() + " not started: its object is inactive");
    h.destroy();
    return;
  }
  RoutineEntry e{h, &owner, owner.Token()};
  routines_.push_back(e);
  ResumeRoutine(routines_.size() - 1);
}

void World::ResumeRoutine(size_t index) {
  auto h = routines_[index].h;  // a local copy: the routine may grow the list while it runs
  routines_[index].running = true;
  h.resume();
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (h.done() || e.killed) {
    h.destroy();
    e.h = {};
    return;
  }
  const RoutineWait w = h.promise().wait;
  e.kind = w.kind;
  e.dueFrame = frame_ + 1;
  e.dueMicros = now_ + ToMicros(double(w.seconds));
  // Moved to the back so routines keep the order in which they last waited.
  if (e.kind != WaitKind::None) {
    RoutineEntry moved = e;
    e.h = {};
    routines_.push_back(moved);
  }
}

void World::StopRoutines(const Component& owner) {
  for (auto& e : routines_) {
    if (!e.h || e.owner != &owner) continue;
    if (e.running) {
      e.killed = true;  // destroyed once it suspends
    } else {
      e.h.destroy();
      e.h = {};
    }
  }
}

void World::RunDueRoutines(bool endOfFrame) {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.h || e.running) continue;
    if (!e.ownerToken->alive) {
      e.h.destroy();
      e.h = {};
      continue;
    }
    bool due = false;
    if (endOfFrame) {
      due = e.kind == WaitKind::EndOfFrame;
    } else {
      due = (e.kind == WaitKind::NextFrame && frame_ >= e.dueFrame) ||
            (e.kind == WaitKind::Seconds && now_ + kSlackMicros >= e.dueMicros);
    }
    if (due) ResumeRoutine(i);
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.h; });
}

// ---------------------------------------------------------------- delayed calls

void World::ScheduleInvoke(Component& owner, const std::string& name, float delay) {
  invokes_.push_back({&owner, owner.Token(), name, now_ + ToMicros(double(delay)), invokeSeq_++});
}

void World::CancelInvoke(const Component& owner, const std::string& name) {
  std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.owner == &owner && e.name == name; });
}

bool World::IsInvoking(const Component& owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return e.owner == &owner && e.name == name && e.ownerToken->alive; });
}

void World::RunDueInvokes() {
  std::vector<InvokeEntry> due;
  std::erase_if(invokes_, [&](const InvokeEntry& e) {
    if (!e.ownerToken->alive) return true;
    if (now_ + kSlackMicros >= e.due) {
      due.push_back(e);
      return true;
    }
    return false;
  });
  std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (auto& e : due)
    if (e.ownerToken->alive) e.owner->CallByName(e.name);
}

// ---------------------------------------------------------------- frame

void World::Frame(int64_t dtMicros) {
  if (dtMicros < 0) dtMicros = 0;
  inFrame_ = true;
  ++frame_;
  now_ += dtMicros;
  dt_ = float(double(dtMicros) / 1e6);
  audio_->Advance(now_);
  // A load asked for between frames takes effect before this frame's work.
  if (!pendingScene_.empty()) {
    const std::string next = std::exchange(pendingScene_, {});
    DoSceneLoad(next);
  }
  StartPending();
  ForEachComponent(
      [](Component& c) {
        if (c.started_) c.Update();
      },
      true);
  RunDueInvokes();
  RunDueRoutines(false);
  tweens_.Advance(now_);
  if (renderer) renderer(*this);
  RunDueRoutines(true);
  DestroyPending();
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    const std::string next = std::exchange(pendingScene_, {});
    DoSceneLoad(next);
  }
}

void World::RunFrames(int n) {
  for (int i = 0; i < n && !quit_; ++i) {
    const int64_t before = int64_t(std::llround(double(virtualFrames_) * 1e6 / 60.0));
    ++virtualFrames_;
    const int64_t after = int64_t(std::llround(double(virtualFrames_) * 1e6 / 60.0));
    Frame(after - before);
  }
}

void World::RunSeconds(double seconds) { RunFrames(int(std::llround(seconds * 60.0))); }

// ---------------------------------------------------------------- services

void World::SetSettings(std::unique_ptr<Settings> s) { settings_ = std::move(s); }
void World::SetAudio(std::unique_ptr<AudioBackend> a) { audio_ = std::move(a); }
void World::SetClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }
void World::SetScreen(std::unique_ptr<Screen> s) { screen_ = std::move(s); }

}  // namespace eng

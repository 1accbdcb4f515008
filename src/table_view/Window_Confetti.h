#pragma once
// A confetti shower over the effect's own rectangle: while canSpawn is true, a batch of 10 to 39
// pieces starts on the top edge every SPAWN_TIMER_MAX seconds (one batch per frame at most); each
// piece falls and spins until it passes the bottom edge.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

class Window_Confetti : public eng::Component {
 public:
  class Confetti {
   public:
    Confetti(eng::GameObject& tmpl, eng::GameObject& parent, eng::Vec2 anchoredPosition, eng::Color color,
             float minimumY);
    // Moves and turns the piece by one frame; true when it has left (its object is destroyed).
    bool Update(float deltaTime);

    eng::Ref<eng::GameObject> transform;
    eng::Vec2 anchoredPosition;
    float euler[3] = {0, 0, 0};
    float eulerSpeed = 0;
    eng::Vec2 moveAmount;
    float minimumY = 0;
  };

  static constexpr float SPAWN_TIMER_MAX = 0.033f;

  eng::Ref<eng::GameObject> pfConfetti;  // template piece: a rectangle with an image
  std::vector<eng::Color> colorArray;
  std::vector<Confetti> confettiList;
  float spawnTimer = 0;
  bool canSpawn = true;

  void SpawnConfetti();
  void DisableConfetti() { canSpawn = false; }

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "Window_Confetti"; }
};

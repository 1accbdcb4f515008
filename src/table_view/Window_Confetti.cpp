/*
 * Keeps a list of falling pieces in step with their scene objects. Each frame first moves the
 * existing pieces and drops those that are gone, then lets the timer decide on a new batch, so new
 * pieces first move a frame later. SpawnConfetti picks the start and colour, and the Confetti
 * constructor builds the object.
 */
#include "table_view/Window_Confetti.h"

#include <algorithm>

#include "platform/Rng.h"
#include "platform/Widgets.h"
#include "platform/World.h"

Window_Confetti::Confetti::Confetti(eng::GameObject& tmpl, eng::GameObject& parent, eng::Vec2 start,
                                    eng::Color color, float minY)
    : anchoredPosition(start), minimumY(minY) {
  eng::GameObject& piece = parent.world().Instantiate(tmpl, parent);
  piece.SetActive(true);
  // Positions are measured from the centre of the effect's rectangle.
  piece.rect.anchorMin = piece.rect.anchorMax = {0.5f, 0.5f};
  piece.rect.anchoredPosition = anchoredPosition;
  piece.rect.sizeDelta = piece.rect.sizeDelta * eng::Random::Cosmetic().Range(0.8f, 1.2f);
  euler[2] = eng::Random::Cosmetic().Range(0.0f, 360.0f);
  eulerSpeed = eng::Random::Cosmetic().Range(100.0f, 200.0f);
  // The upper bound is exclusive, so this is 0 or 1: half the pieces spin the other way.
  if (eng::Random::Cosmetic().Range(0, 2) == 1) eulerSpeed = -eulerSpeed;
  piece.rect.rotationZ = euler[2];
  moveAmount = {0, eng::Random::Cosmetic().Range(-250.0f, -150.0f)};
  if (auto* image = piece.GetComponent<eng::Image>()) image->color = color;
  transform = &piece;
}

bool Window_Confetti::Confetti::Update(float deltaTime) {
  eng::GameObject* piece = transform.get();
  // The object may have been destroyed elsewhere; reporting true removes the entry.
  if (!piece) return true;
  anchoredPosition = anchoredPosition + moveAmount * deltaTime;
  piece->rect.anchoredPosition = anchoredPosition;
  euler[2] += eulerSpeed * deltaTime;
  piece->rect.rotationZ = euler[2];
  if (anchoredPosition.y < minimumY) {
    piece->world().Destroy(*piece);
    return true;
  }
  return false;
}

void Window_Confetti::Awake() {
  confettiList.clear();
  SpawnConfetti();
}

void Window_Confetti::Update() {
  const float dt = world().deltaTime();
  std::erase_if(confettiList, [dt](Confetti& piece) { return piece.Update(dt); });

  spawnTimer -= dt;
  // Lateness is carried over: with 0.010 left, a frame of 0.100 gives -0.090, then -0.057 after
  // its batch, so the next frame spawns too.
  if (spawnTimer <= 0) {
    // Once, however late the frame: a slow frame makes no extra batch.
    spawnTimer += SPAWN_TIMER_MAX;
    const int32_t count = eng::Random::Cosmetic().Range(10, 40);
    for (int32_t i = 0; i < count; ++i) SpawnConfetti();
  }
}

void Window_Confetti::SpawnConfetti() {
  // The colour pick below needs at least one entry.
  if (!canSpawn || !pfConfetti || colorArray.empty()) return;
  const eng::Rect area = world().CanvasRect(gameObject());
  const float w = area.width, h = area.height;
  // In an area 600 high a piece starts at y 300 and is removed below -300, after roughly 2.4 to 4
  // seconds.
  const eng::Vec2 start{eng::Random::Cosmetic().Range(-w / 2, w / 2), h / 2};
  const eng::Color color = colorArray[size_t(eng::Random::Cosmetic().Range(0, int32_t(colorArray.size())))];
  confettiList.emplace_back(*pfConfetti, gameObject(), start, color, -h / 2);
}

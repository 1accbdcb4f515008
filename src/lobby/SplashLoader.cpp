/*
 * Hides the play button, shows it after a delay and opens the lobby when it is used. Awake
 * registers the delayed method by name, which has to happen before Start invokes it. Both fades go
 * through FadeButton, which skips an absent button or text.
 */
#include "lobby/SplashLoader.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "services/AudioController.h"

void SplashLoader::Awake() {
  RegisterInvokable("LoadGameOnDelay", [this] { LoadGameOnDelay(); });
  // Invisible from the first frame, whatever the scene set.
  FadeButton(0.0f, 0.01f);
}

void SplashLoader::Start() {
  Invoke("LoadGameOnDelay", kButtonDelay);
  if (AudioController::Instance) AudioController::Instance->PlayLobbyMusic("splash");
}

void SplashLoader::LoadGameOnDelay() {
  if (!playButton) return;
  playButton->gameObject().SetActive(true);
  // The fade ends about three seconds after Start: 2 of delay plus 1 of fading.
  FadeButton(1.0f, kFadeIn);
}

void SplashLoader::PlayGameAction() {
  if (AudioController::Instance) AudioController::Instance->playSfx("tap", 1);
  world().LoadScene("Lobby");
}

void SplashLoader::FadeButton(float alpha, float seconds) {
  if (playButton)
    if (auto* image = playButton->gameObject().GetComponent<eng::Image>()) world().tweens().Fade(*image, alpha, seconds);
  if (buttonText) world().tweens().Fade(*buttonText, alpha, seconds);
}

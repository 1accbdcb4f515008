#pragma once
// The real app booted headless (GameFixture) with handles on the service fakes the headless boot
// installs, the movable wall clock, and the way from the splash to the lobby.
#include <gtest/gtest.h>

#include <string>

#include "fixture/GameFixture.h"
#include "platform/Services.h"
#include "platform/services/FakeAds.h"
#include "platform/services/FakeNotifications.h"
#include "platform/services/FakePurchases.h"

namespace lobby_test {

class LobbyFixture : public testing_support::GameFixture {
 protected:
  eng::FakeAds& Ads() { return *dynamic_cast<eng::FakeAds*>(world->Get<eng::AdMediation>()); }
  eng::FakePurchases& Store() { return *dynamic_cast<eng::FakePurchases*>(world->Get<eng::PurchaseService>()); }
  eng::FakeNotifications& Notes() {
    return *dynamic_cast<eng::FakeNotifications*>(world->Get<eng::NotificationService>());
  }
  eng::GameTimeClock& Clock() { return dynamic_cast<eng::GameTimeClock&>(world->clock()); }
  uint64_t Now() { return world->clock().NowTicks(); }

  // Splash, then its play button once it shows, then the lobby's first frame.
  void GoToLobby() {
    Load("splash");
    Seconds(2.1);
    Tap("PlayButton");
    Frames(2);
    ASSERT_EQ(world->activeSceneName(), "Lobby");
  }
  // The free bonus wait from the first launch runs out.
  void WaitOutBonus() {
    Clock().AdvanceSeconds(301);
    Frames(1);
  }
  // The keno table from the lobby's banner.
  void GoToTable() {
    Tap("KenoBanner");
    Frames(2);
    ASSERT_EQ(world->activeSceneName(), "keno");
  }
  bool Logged(const std::string& line) {
    for (const std::string& l : eng::Debug::Lines())
      if (l == line) return true;
    return false;
  }
  // Sound lines since the last call, e.g. "source 1 play tap".
  std::vector<std::string> Sounds() { return Audio().Drain(); }
};

}  // namespace lobby_test

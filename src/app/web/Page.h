#pragma once
// The page's one game, for what the test build adds to it (the driver bridge).
namespace eng {
class World;
}

namespace web {

// The World the page runs; null until main has booted it.
eng::World* PageWorld();

// After anything that may have moved the game on outside a frame: stores what the game wrote
// and hands its reminders to the page, as the end of a frame does.
void AfterOutsideStep();

}  // namespace web

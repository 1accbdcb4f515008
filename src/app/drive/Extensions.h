#pragma once
// Commands that parts of the game add to the driver (service stand-ins, screenshots...).
namespace drive {
class Driver;
// Adds every extension command; each part of the game adds its own call here.
void AddExtensions(Driver& driver);
}  // namespace drive

#pragma once
// A head start for the first scene's art: a few pictures and sounds made on worker threads
// while the main thread opens the window. Process-wide, like the fonts the art code keeps open.
// The art code is not written for two threads at once, so every load through art::Install waits
// until the workers are done; a prefetched result then goes to its first load only, and the
// loader caches it exactly as if it had been made at that moment.
#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace art {

// Starts one worker for the pictures and one for the sounds, each made in the order given.
// Opens the fonts on the calling thread first. Paths the makers do not know are skipped.
void Prefetch(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds);

// Waits for the workers; the makers call this before anything else.
void AwaitPrefetch();

// The prefetched result for a path, handed over once (nullptr: none, or already taken).
std::shared_ptr<eng::Picture> TakePrefetchedPicture(const std::string& path);
std::shared_ptr<eng::Sound> TakePrefetchedSound(const std::string& path);

// Waits for the workers and lets go of every result no load took.
void EndPrefetch();

}  // namespace art

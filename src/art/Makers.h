#pragma once
// The art library's internal registry: each group of pictures or sounds adds the paths it
// draws, with a function that draws one. Art.cpp answers the loader from these tables.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Resources.h"

namespace art {

using PictureFn = std::function<std::shared_ptr<eng::Picture>(const std::string& path)>;
using PictureTable = std::map<std::string, PictureFn>;
using SoundFn = std::function<std::shared_ptr<eng::Sound>(const std::string& path)>;
using SoundTable = std::map<std::string, SoundFn>;

void AddBackgrounds(PictureTable& t);
void AddTitleArt(PictureTable& t);
void AddKenoArt(PictureTable& t);
void AddUiArt(PictureTable& t);
void AddCardArt(PictureTable& t);
void AddPaytableArt(PictureTable& t);

void AddMusic(SoundTable& t);
void AddEffects(SoundTable& t);

// Every maker, by path (built on first use).
const PictureTable& Pictures();
const SoundTable& Sounds();

}  // namespace art

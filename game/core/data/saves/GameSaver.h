#pragma once

#include "GameSaverRuntime/GameSaverGeneric.h"
#include "game/core/data/saves/GameSaveData.h"
#include "game/core/data/saves/GameSaveProfile.h"

namespace Halvorn::Core::Data::Saves {

// The game's saver: GameSaver::Save() is the record, GameSaver::SaveChanged() writes it.
class GameSaver : public Quillfen::GameSaver::GameSaverGeneric<GameSaveData, GameSaveProfile> {};

}  // namespace Halvorn::Core::Data::Saves

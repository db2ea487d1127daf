#pragma once

#include "GameSaverRuntime/GameSaverGeneric.h"
#include "game/core/data/saves/GameSaveData.h"
#include "game/core/data/saves/GameSaveProfile.h"

namespace Halvorn::Core::Data::Saves {

// The game's saver: GameSaver::Save() is the record, GameSaver::SaveChanged() writes it.
class GameSaver : public Quillfen::GameSaver::GameSaverGeneric<GameSaveData, GameSaveProfile> {
public:
    // Raised just before every write of the record: whoever keeps progress outside the record (the
    // coins, the spawners on the field) puts it in here, so that no write stores a stale copy.
    using GameSaverGeneric::OnBeforeSavingSave;
};

}  // namespace Halvorn::Core::Data::Saves

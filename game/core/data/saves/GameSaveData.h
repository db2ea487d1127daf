#pragma once

#include <string>
#include <vector>

#include "GameSaverRuntime/ISaveLoadReciever.h"
#include "engine/core/FieldVisitor.h"

namespace Halvorn::Core::Data::Saves {

// All of the player's progress: one record, written whole to the save file. Components change the
// fields in place and decide themselves when to write it (GameSaver::SaveChanged()).
class GameSaveData : public ISaveLoadReciever {
public:
    // Where the minion spawners stand: one entry per cell, row after row (column c, row r is entry
    // c + width * r); 0 is an empty cell, n a spawner of level n. No entries: no layout saved yet.
    class Grid {
    public:
        int width = 0;
        int height = 0;
        std::vector<int> values;

        void Fields(Engine::FieldVisitor& v);
    };

    // Upgrade levels by UpgradeType: Weapon, Minion, Income, WeaponSlot.
    std::vector<int> upgrades = std::vector<int>(4, 0);
    float coins = 0.0f;
    Grid spawnGrid;
    int level = 0;
    int mission = 0;
    float missionProgress = 0.0f;
    float coinsCollected = 0.0f;
    int minionsKilled = 0;
    bool isTutorialCompleted = false;
    // When the game was last open, in seconds since 2024-01-01 00:00 UTC (kLastPlayedEpoch); 0
    // before it was ever stored, so that an older record pays nothing for its time away.
    int lastPlayedAt = 0;
    // Rebirths taken: each one a permanent factor on the income multiplier.
    int rebirths = 0;

    // The Unix time that lastPlayedAt counts from: seconds fit an int until the 2090s.
    static constexpr long long kLastPlayedEpoch = 1704067200;

    // The persisted keys, in file order.
    void Fields(Engine::FieldVisitor& v);

    // Whether the record holds anything a player earned: an upgrade, coins, a stored spawner, a
    // level or a mission past the first.
    bool ShowsProgress() const;

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override {}
    // A tutorial flag that does not read as true or false must not cost the player the save (the
    // launch wipes a record without a finished tutorial): it reads as finished when the record
    // shows progress.
    void OnUnreadFields(const std::vector<std::string>& paths) override;
};

}  // namespace Halvorn::Core::Data::Saves

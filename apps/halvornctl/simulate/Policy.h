#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "apps/halvornctl/simulate/GameView.h"

namespace Simulate {

class PlayerHands;

// A way of playing: every few moments of the player's clock it looks at the screen and may touch
// it. The moves every player makes are here; what to buy, and when, is each policy's own.
class Policy {
public:
    virtual ~Policy() = default;

    // "greedy", "noboost", "saver" or "idle"; null for any other name.
    static std::unique_ptr<Policy> Make(const std::string& name);
    static const std::vector<std::string>& names();

    // `income` is the coins earned per second over the last half minute, as the player feels it.
    void Act(const GameView& view, double income, PlayerHands& hands) {
        ForgetRefusalsOnChange(view);
        Play(view, income, hands);
    }

protected:
    virtual void Play(const GameView& view, double income, PlayerHands& hands) = 0;

    // Presses the boost area when it is on screen and not running. True if it pressed.
    static bool BoostWhenOff(const GameView& view, PlayerHands& hands);
    // Drags one spawner onto another of the same level, the lowest level first; spawners of the top
    // level have nothing to merge into. True if it dragged.
    bool MergeAPair(const GameView& view, PlayerHands& hands);
    // Taps the upgrade's button. A button that took the tap and changed nothing (the grid is full,
    // no slot is left to open) is left alone until something else changes.
    bool Buy(int type, const GameView& view, PlayerHands& hands);
    // The upgrade could be bought now: its button is on screen and enabled, it is not refused.
    bool Buyable(int type, const GameView& view) const;
    // The tutorial's steps that want a touch: the boost, the first spawner, the first merge.
    bool PlayTutorialStep(const GameView& view, PlayerHands& hands);

private:
    // Taps that changed nothing (a full grid, no slot left to open) are not repeated until the game
    // moves on: another purchase, a merge, a new mission or level. A refused merge (a spawner still
    // settling, a minion in the way) is tried again after a few seconds as well: the state may
    // never move without it.
    void ForgetRefusalsOnChange(const GameView& view);

    static constexpr double mergeRetrySeconds = 3.0;

    std::array<int, 4> _tappedAt{-1, -1, -1, -1};  // the upgrade level when the button was last tapped
    std::array<bool, 4> _refused{};
    int _mergedLevel = 0;  // the level of the last pair dragged, while its merge is unconfirmed
    std::size_t _spawnersBeforeMerge = 0;
    std::vector<int> _refusedMerges;
    double _mergesRefusedAt = 0.0;  // when the oldest refusal still remembered happened
    std::vector<int> _fingerprint;
};

}  // namespace Simulate

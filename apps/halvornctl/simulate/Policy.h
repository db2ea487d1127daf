#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "apps/halvornctl/simulate/GameView.h"

namespace Simulate {

class PlayerHands;

// What a player is told besides its kind: whether it takes a rebirth when one pays, and for the
// checkin player, how often it comes back and how long it stays.
struct PolicyOptions {
    bool takesRebirths = true;
    double everySeconds = 3600.0;
    double staySeconds = 120.0;
};

// A way of playing: every few moments of the player's clock it looks at the screen and may touch
// it. The moves every player makes are here; what to buy, and when, is each policy's own.
class Policy {
public:
    virtual ~Policy() = default;

    // "greedy", "noboost", "saver", "checkin" or "idle"; null for any other name.
    static std::unique_ptr<Policy> Make(const std::string& name, const PolicyOptions& options = {});
    static const std::vector<std::string>& names();

    // `income` is the coins earned per second over the last half minute, as the player feels it.
    // Every player who touches the game collects the coins earned while away and takes a rebirth
    // when it pays, before anything else.
    void Act(const GameView& view, double income, PlayerHands& hands) {
        ForgetRefusalsOnChange(view);
        if (CollectWelcomeBack(view, hands) || (_takesRebirths && RebirthWhenItPays(view, hands))) return;
        Play(view, income, hands);
    }

    // The seconds the player now puts the game away for, after its look; 0 while it stays.
    virtual double SecondsAway(const GameView& /*view*/) { return 0.0; }

    // A rebirth pays when its bonus at least doubles the income every later moment of play earns:
    // starting again costs the upgrades, and a smaller factor wins them back too slowly.
    static constexpr float rebirthPaysFrom = 2.0f;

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
    static bool CollectWelcomeBack(const GameView& view, PlayerHands& hands);
    // Through the pointer, as a player asks for it: the rebirth button, then its confirmation.
    static bool RebirthWhenItPays(const GameView& view, PlayerHands& hands);

    // Taps that changed nothing (a full grid, no slot left to open) are not repeated until the game
    // moves on: another purchase, a merge, a new mission or level. A refused merge (a spawner still
    // settling, a minion in the way) is tried again after a few seconds as well: the state may
    // never move without it.
    void ForgetRefusalsOnChange(const GameView& view);

    static constexpr double mergeRetrySeconds = 3.0;

    bool _takesRebirths = true;
    std::array<int, 4> _tappedAt{-1, -1, -1, -1};  // the upgrade level when the button was last tapped
    std::array<bool, 4> _refused{};
    int _mergedLevel = 0;  // the level of the last pair dragged, while its merge is unconfirmed
    std::size_t _spawnersBeforeMerge = 0;
    std::vector<int> _refusedMerges;
    double _mergesRefusedAt = 0.0;  // when the oldest refusal still remembered happened
    std::vector<int> _fingerprint;
};

}  // namespace Simulate

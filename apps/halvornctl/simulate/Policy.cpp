/*
 * Builds a player by name and carries out the moves the players share, keeping track of what the
 * game would not do. Buy and MergeAPair write down what they attempted before touching the screen,
 * and the next look decides whether it worked: Act calls ForgetRefusalsOnChange first, which
 * compares the new view with those notes, and only then do the moves run. Calling a move without
 * that step would judge it by stale refusals.
 */
#include "apps/halvornctl/simulate/Policy.h"

#include <algorithm>
#include <limits>

#include "apps/halvornctl/simulate/CheckinPolicy.h"
#include "apps/halvornctl/simulate/GreedyPolicy.h"
#include "apps/halvornctl/simulate/IdlePolicy.h"
#include "apps/halvornctl/simulate/PlayerHands.h"
#include "apps/halvornctl/simulate/SaverPolicy.h"
#include "engine/assets/Resources.h"
#include "game/core/data/MinionSpawnerDatabase.h"

namespace Simulate {

namespace {
// Indexed by upgrade type, in step with view.upgrades, _tappedAt and _refused, so type 1 is the
// Minion button.
constexpr const char* kButtonNames[4] = {"Weapon", "Minion", "Income", "WeaponSlot"};
}

std::unique_ptr<Policy> Policy::Make(const std::string& name, const PolicyOptions& options) {
    std::unique_ptr<Policy> policy;
    if (name == "greedy") policy = std::make_unique<GreedyPolicy>(true);
    if (name == "noboost") policy = std::make_unique<GreedyPolicy>(false);
    if (name == "saver") policy = std::make_unique<SaverPolicy>();
    if (name == "checkin")
        policy = std::make_unique<CheckinPolicy>(options.everySeconds, options.staySeconds);
    if (name == "idle") policy = std::make_unique<IdlePolicy>();
    if (policy) policy->_takesRebirths = options.takesRebirths;
    return policy;
}

const std::vector<std::string>& Policy::names() {
    static const std::vector<std::string> all{"greedy", "noboost", "saver", "checkin", "idle"};
    return all;
}

void Policy::ForgetRefusalsOnChange(const GameView& view) {
    // What counts as the game having moved on. Coins are left out, since they change constantly
    // and would wipe the refusals at nearly every look.
    std::vector<int> now{view.level, view.mission, static_cast<int>(view.spawners.size())};
    for (const auto& u : view.upgrades) now.push_back(u.level);
    for (const auto& s : view.spawners) now.push_back(s.level);
    // A tap is refused when the level still equals the one noted at the tap. This runs before the
    // fingerprint check below, so a change elsewhere clears even a refusal recorded in this same
    // call.
    for (std::size_t type = 0; type < 4; ++type)
        if (_tappedAt[type] >= 0 && view.upgrades[type].level == _tappedAt[type]) _refused[type] = true;
    _tappedAt.fill(-1);
    // A merge that worked leaves fewer spawners than before the drag.
    if (_mergedLevel > 0 && view.spawners.size() >= _spawnersBeforeMerge) {
        if (_refusedMerges.empty()) _mergesRefusedAt = view.time;
        _refusedMerges.push_back(_mergedLevel);
    }
    _mergedLevel = 0;
    if (!_refusedMerges.empty() && view.time - _mergesRefusedAt >= mergeRetrySeconds) _refusedMerges.clear();
    if (now != _fingerprint) {
        _refused.fill(false);
        _refusedMerges.clear();
        _fingerprint = std::move(now);
    }
}

bool Policy::CollectWelcomeBack(const GameView& view, PlayerHands& hands) {
    return view.welcomeBackShown && hands.Tap({{"ui", "Screen/WelcomeBack/Box/Collect"}});
}

bool Policy::RebirthWhenItPays(const GameView& view, PlayerHands& hands) {
    // Written as a negated comparison so that a NaN factor also means no rebirth.
    if (!(view.rebirthIncomeFactor >= rebirthPaysFrom)) return false;
    // A rebirth takes two looks: one taps the button, and a later one, once the view shows the
    // question, taps the confirmation.
    if (view.rebirthAsked) return hands.Tap({{"ui", "Screen/RebirthOffer/Box/Confirm"}});
    return view.rebirthOffered && hands.Tap({{"ui", "Screen/Rebirth"}});
}

bool Policy::BoostWhenOff(const GameView& view, PlayerHands& hands) {
    return view.boostShown && !view.boostOn && hands.Tap("boost");
}

bool Policy::MergeAPair(const GameView& view, PlayerHands& hands) {
    const auto* table =
        Engine::Resources::LoadAsset<Halvorn::Core::Data::MinionSpawnerDatabase>("Minion Spawner Database");
    // Without the database no level counts as the top one.
    const int top = table ? static_cast<int>(table->levels.size()) : std::numeric_limits<int>::max();
    std::vector<GameView::Spawner> spawners = view.spawners;
    // Sorting puts equal levels side by side, so comparing neighbours finds a pair: levels 3, 1, 1
    // become 1, 1, 3 and the first 1 is dragged onto the second.
    std::stable_sort(spawners.begin(), spawners.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    for (std::size_t i = 0; i + 1 < spawners.size(); ++i) {
        const auto& a = spawners[i];
        const auto& b = spawners[i + 1];
        if (a.level != b.level || a.level >= top) continue;
        if (std::find(_refusedMerges.begin(), _refusedMerges.end(), a.level) != _refusedMerges.end())
            continue;
        _mergedLevel = a.level;
        _spawnersBeforeMerge = view.spawners.size();
        return hands.Drag({{"cell", {a.column, a.row}}}, {{"cell", {b.column, b.row}}});
    }
    return false;
}

bool Policy::Buyable(int type, const GameView& view) const {
    const auto& u = view.upgrades[static_cast<std::size_t>(type)];
    return u.shown && u.enabled && u.price <= view.coins && !_refused[static_cast<std::size_t>(type)];
}

bool Policy::Buy(int type, const GameView& view, PlayerHands& hands) {
    if (!Buyable(type, view)) return false;
    // The level is noted before the tap, for the next look to compare.
    _tappedAt[static_cast<std::size_t>(type)] = view.upgrades[static_cast<std::size_t>(type)].level;
    return hands.Tap({{"button", kButtonNames[type]}});
}

bool Policy::PlayTutorialStep(const GameView& view, PlayerHands& hands) {
    if (view.tutorialCompleted) return false;
    switch (view.tutorialStep) {
        case 0: return BoostWhenOff(view, hands);
        case 1: return Buy(1, view, hands);
        case 2: return MergeAPair(view, hands);
        default: return false;
    }
}

}  // namespace Simulate

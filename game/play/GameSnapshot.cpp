/*
 * Reads the running game into ordered JSON, and hands out the parts a caller may want alone.
 * FindGame supplies the manager that the other readers take; Take then gathers the manager's own
 * numbers, the save record, the spawners and the HUD into one object. HUD values are found by
 * walking object names, so renaming an object in the scene yields an empty text or a false flag
 * here, not an error.
 */
#include "game/play/GameSnapshot.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/entities/WeaponSpawner.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/managers/GridManager.h"
#include "game/core/managers/MissionManager.h"
#include "game/core/managers/TutorialManager.h"
#include "game/core/ui/NewMissionPanel.h"
#include "game/core/ui/UpgradeButton.h"

namespace Play {

using Halvorn::Core::Data::UpgradeType;
using Halvorn::Core::Managers::GameManager;
using OrderedJson = nlohmann::ordered_json;

namespace {

// The object at a path of names below `root`; null when a name is missing.
const Engine::GameObject* Below(const Engine::GameObject& root, const std::string& path) {
    // Takes one name per turn. For "Screen/CoinBar/Coins" the slashes at 6 and 14 give "Screen",
    // "CoinBar" and "Coins"; after the last name `from` is 21, past the length of 20, and the loop
    // ends. A name that is not found makes `at` null, which ends it early.
    const Engine::GameObject* at = &root;
    for (std::size_t from = 0; at && from <= path.size();) {
        // With no slash left, find gives npos, which min cuts back to the end of the path.
        const std::size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        const Engine::GameObject* next = nullptr;
        // The loop runs on after a match, so among children of the same name the last one wins.
        for (const Engine::Transform* child : at->transform().children())
            if (child->gameObject().name() == name) next = &child->gameObject();
        at = next;
        from = to + 1;
    }
    return at;
}

// A missing object, an object without a label and a label with no text all read as the same empty
// string.
std::string TextAt(const Engine::GameObject& root, const std::string& path) {
    const Engine::GameObject* o = Below(root, path);
    const auto* label = o ? o->GetComponent<Engine::UI::Label>() : nullptr;
    return label ? label->text() : "";
}

// Asks for activity in the hierarchy, so a panel under a hidden parent counts as hidden too, as
// does one that does not exist.
bool ShownAt(const Engine::GameObject& root, const std::string& path) {
    const Engine::GameObject* o = Below(root, path);
    return o && o->activeInHierarchy();
}

// The banner's object stays up; it shows while its sweep plays.
bool Banner(const Engine::GameObject& hud) {
    const Engine::GameObject* o = Below(hud, "Screen/NewMission");
    const auto* banner = o ? o->GetComponent<Halvorn::Core::UI::NewMissionPanel>() : nullptr;
    return banner && o->activeInHierarchy() && banner->sequence().active();
}

OrderedJson Hud(const GameManager& game) {
    const auto& ui = game.uiManager();
    const Engine::GameObject& hud = ui.gameObject();
    OrderedJson buttons = OrderedJson::object();
    for (auto [type, name] : {std::pair{UpgradeType::Weapon, "Weapon"}, {UpgradeType::Minion, "Minion"},
                              {UpgradeType::Income, "Income"}, {UpgradeType::WeaponSlot, "WeaponSlot"}}) {
        // An upgrade without a button gets no key at all, so a reader must look for the key first.
        // A state that is present also means ButtonFor is not null for this type, which the lines
        // below rely on.
        const auto state = GameSnapshot::ButtonState(game, type);
        if (!state) continue;
        const Engine::GameObject& o = ui.ButtonFor(type)->gameObject();
        buttons[name] = {{"visible", state->visible},
                         {"interactable", state->interactable},
                         {"level", TextAt(o, "Badge/Level")},
                         {"cost", TextAt(o, "Price/Cost")}};
    }
    // A braced list whose entries are all pairs starting with a string becomes a JSON object, and
    // the ordered type keeps the keys as written here.
    return {{"coins", TextAt(hud, "Screen/CoinBar/Coins")},
            {"buttons", buttons},
            {"missionCaption", TextAt(hud, "Screen/MissionPanel/Caption")},
            {"missionDescription", TextAt(hud, "Screen/MissionPanel/Description")},
            {"missionProgress", TextAt(hud, "Screen/MissionPanel/Bar/Progress")},
            {"panels",
             {{"missionPanel", ShownAt(hud, "Screen/MissionPanel")},
              {"banner", Banner(hud)},
              {"missionComplete", ShownAt(hud, "Screen/MissionComplete")},
              {"levelComplete", ShownAt(hud, "Screen/LevelComplete")},
              {"tutorial1", ShownAt(hud, "Screen/TutorialStep1")},
              {"tutorial2", ShownAt(hud, "Screen/TutorialStep2")},
              {"tutorial3", ShownAt(hud, "Screen/TutorialStep3")},
              {"welcomeBack", ShownAt(hud, "Screen/WelcomeBack")},
              {"rebirthOffer", ShownAt(hud, "Screen/RebirthOffer")},
              {"rebirthButton", ShownAt(hud, "Screen/Rebirth")}}},
            {"welcomeBackText", TextAt(hud, "Screen/WelcomeBack/Box/Body")}};
}

}  // namespace

const Engine::GameObject* GameSnapshot::HudObject(const GameManager& game, const std::string& path) {
    return Below(game.uiManager().gameObject(), path);
}

std::vector<GameSnapshot::Spawner> GameSnapshot::Spawners(const GameManager& game) {
    const auto& grid = game.gridManager();
    std::vector<Spawner> out;
    out.reserve(game.activeMinionSpawners().size());
    for (const auto& s : game.activeMinionSpawners()) {
        // Empty entries are dropped, so a position in the result can be lower than the position in
        // the manager's list.
        if (!s) continue;
        const Engine::Vector2Int cell = grid.GetGridPosition(s->transform().position());
        out.push_back({cell.x, cell.y, s->level()});
    }
    return out;
}

std::optional<GameSnapshot::Button> GameSnapshot::ButtonState(const GameManager& game, UpgradeType type) {
    const Halvorn::Core::UI::UpgradeButton* button = game.uiManager().ButtonFor(type);
    if (!button) return std::nullopt;
    const Engine::GameObject& o = button->gameObject();
    // A button object without the engine's Button component still reports its visibility, but
    // counts as not interactable.
    const auto* push = o.GetComponent<Engine::UI::Button>();
    return Button{o.activeInHierarchy(), push && push->interactable()};
}

int GameSnapshot::MinionsAlive() {
    // The active roots of the scene that carry a minion, each once. An object active in the
    // hierarchy has woken all its components, so the woken minions hold every one of them.
    using Halvorn::Core::Enitities::Minion;
    const Engine::Scene* scene = &Engine::SceneManager::activeScene();
    int alive = 0;
    for (const Minion* minion : Minion::awake()) {
        const Engine::GameObject& o = minion->gameObject();
        // The last test keeps the count per object: if one object carried two minions, only the
        // one GetComponent returns would pass.
        if (o.scene() == scene && !o.transform().parent() && o.activeInHierarchy() &&
            o.GetComponent<Minion>() == minion)
            ++alive;
    }
    return alive;
}

GameManager* GameSnapshot::FindGame() {
    // The scene has one controller, which lives as long as the scene: the search through the whole
    // scene is needed only when the last one found has gone with its scene.
    static Engine::Ref<GameManager> found;
    const Engine::Scene& scene = Engine::SceneManager::activeScene();
    // Being alive is not enough: a manager that belongs to another scene must not be returned for
    // the active one, so the scene is compared as well.
    if (GameManager* game = found.get(); game && game->gameObject().scene() == &scene) return game;
    found = nullptr;
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (auto* game = root->GetComponentInChildren<GameManager>(true)) {
            found = game;
            return game;
        }
    return nullptr;
}

OrderedJson GameSnapshot::Take(const GameManager& game, const std::string& label) {
    const auto& save = Halvorn::Core::Data::Saves::GameSaver::Save();
    const auto& grid = game.gridManager();
    const auto& tutorial = game.tutorialManager();
    const auto& missions = game.missionManager();

    OrderedJson spawners = OrderedJson::array();
    for (const Spawner& s : Spawners(game))
        spawners.push_back({{"column", s.column}, {"row", s.row}, {"level", s.level}});
    // Slot n holds weapon first + n, every weapon at the one weapon level.
    const int weaponLevel = game.GetUpgradeLevel(UpgradeType::Weapon);
    const int slotLevel = game.GetUpgradeLevel(UpgradeType::WeaponSlot);
    // Empty entries are counted here though the loop below skips them, so a missing spawner does
    // not shift the weapon numbers of the others.
    const int count = static_cast<int>(game.activeWeaponSpawners().size());
    OrderedJson weapons = OrderedJson::array();
    for (const auto& w : game.activeWeaponSpawners()) {
        if (!w) continue;
        // A spawner's slot is not asked for but worked out from its position, as the unlock slot
        // nearest to it. Squared distances order the same way as distances, so no root is needed,
        // and the strict comparison keeps the lower slot on a tie.
        int slot = 0;
        float nearest = std::numeric_limits<float>::max();
        for (int i = 0; i < count; ++i) {
            const Engine::Vector3 d = grid.GetWeaponUnlockSlotPosition(i) - w->transform().position();
            if (const float dd = d.x * d.x + d.y * d.y + d.z * d.z; dd < nearest) nearest = dd, slot = i;
        }
        // The last slot holds the weapon numbered by the slot level, and each slot before it one
        // less. With slot level 4 and 3 spawners, slots 0, 1 and 2 give 4 - 2 + slot, which is
        // weapons 2, 3 and 4.
        weapons.push_back({{"slot", slot}, {"weapon", slotLevel - (count - 1) + slot}, {"level", weaponLevel}});
    }

    // A plain list without names: readers tell the levels apart by position, so the order Weapon,
    // Minion, Income, WeaponSlot must stay.
    OrderedJson upgrades = OrderedJson::array();
    for (UpgradeType type : {UpgradeType::Weapon, UpgradeType::Minion, UpgradeType::Income, UpgradeType::WeaponSlot})
        upgrades.push_back(game.GetUpgradeLevel(type));
    // The coins here are the manager's number, while the HUD part holds the text on its label, so
    // the two can be compared. Level and mission come from the save record, but progress and goal
    // from the mission manager.
    return {{"label", label},
            {"time", Engine::Time::time()},
            {"timeScale", Engine::Time::timeScale()},
            {"coins", game.coins()},
            {"incomeMultiplier", game.incomeMultiplier()},
            {"upgrades", upgrades},
            {"level", save.level},
            {"mission", save.mission},
            {"missionProgress", missions.missionProgress()},
            {"missionGoal", missions.missionGoal()},
            {"tutorialStep", tutorial.currentStep()},
            {"tutorialCompleted", save.isTutorialCompleted},
            {"spawners", spawners},
            {"weapons", weapons},
            {"minionsAlive", MinionsAlive()},
            {"hud", Hud(game)}};
}

}  // namespace Play

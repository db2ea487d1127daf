/*
 * Plays a list of JSON steps against the running game and returns the snapshots taken on the way.
 * Run checks the script as a whole first, then carries out the steps in order. Taps and drags turn
 * their targets into screen points through Locate, inject pointer events there and run frames so
 * that the game can react. Frames pass only in wait, tap and drag, so a snapshot right after
 * another kind of step shows the game before its next frame. A bad step throws when it is reached:
 * the steps before it have already acted on the game, and their snapshots are lost.
 */
#include "game/play/ScriptedRun.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/UpgradeType.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/managers/GridManager.h"
#include "game/core/ui/UpgradeButton.h"
#include "game/play/GameSnapshot.h"

namespace Play {

using Halvorn::Core::Data::UpgradeType;
using Json = nlohmann::json;

namespace {

// A drag moves over at least this many frames between its press and its release.
constexpr int kDragFrames = 10;
// A script is a flat list of small steps; anything nested deeper is no script, and printing it in
// an error message would exhaust the stack.
constexpr int kDeepestNesting = 16;
// One wait runs at most a day's frames at 60 a second: more is a mistake, and would run for ever.
constexpr double kMostFramesPerWait = 24.0 * 3600.0 * 60.0;
// Time away is whole seconds of the calendar, at most a year: the game pays for eight hours at most.
constexpr long long kMostSecondsAway = 366LL * 24 * 3600;
// Each snapshot holds the whole HUD: this many is far more than any script reads, and still fits
// in memory.
constexpr std::size_t kMostSnapshots = 10000;

// How deep `script` nests, walked without recursion; stops counting past `limit`.
int NestingDepth(const Json& script, int limit) {
    // The script itself is level 1. In [{"tap": {"cell": [1, 2]}}] the list is 1, the step 2, the
    // target 3 and the cell 4; the numbers inside add no level.
    std::vector<std::pair<const Json*, int>> open{{&script, 1}};
    int deepest = 0;
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth);
        // Levels grow by one, so the result here is limit + 1, which is enough for the caller to
        // refuse the script.
        if (deepest > limit) return deepest;
        for (const Json& child : *node) open.push_back({&child, depth + 1});
    }
    return deepest;
}

// Looked up at each use and not kept between steps, because the frames a step runs may replace the
// scene and its manager.
Halvorn::Core::Managers::GameManager& Game(const std::string& step) {
    auto* game = GameSnapshot::FindGame();
    if (!game) throw ScriptError(step + ": no game scene is running");
    return *game;
}

// The z of the result matters as well: Locate takes a point to be in front of the camera only when
// z is above 0.
Engine::Vector3 ToScreen(const Engine::Vector3& world, const std::string& step) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) throw ScriptError(step + ": the scene has no main camera");
    return camera->WorldToScreenPoint(world);
}

// The centre of a HUD object's rectangle on the screen.
Engine::Vector3 UiCentre(const Engine::GameObject& object, const std::string& step) {
    // A panel shown since the last frame is not laid out yet; a player taps it where it is drawn,
    // and drawing lays it out first.
    auto* canvas = object.GetComponentInParent<Engine::UI::Canvas>();
    if (canvas) canvas->UpdateLayout();
    Engine::Vector3 corners[4];
    object.GetComponent<Engine::UI::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as opposite ones, so their midpoint is the centre: (100, 50) and
    // (300, 90) give (200, 70).
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // An object under no canvas is treated like one on a screen-space canvas. Such points get a z
    // of 1 to pass the in-front test in Locate.
    const bool world = canvas && canvas->renderMode() == Engine::UI::Canvas::RenderMode::WorldSpace;
    // A screen-space canvas lays its rectangles out in screen pixels already.
    return world ? ToScreen(centre, step) : Engine::Vector3{centre.x, centre.y, 1.0f};
}

// The match is exact, including case. A value that is not a string equals none of the names and
// ends in the error, so after a normal return the caller may read the name as a string.
UpgradeType ButtonType(const Json& name, const std::string& step) {
    if (name == "Weapon") return UpgradeType::Weapon;
    if (name == "Minion") return UpgradeType::Minion;
    if (name == "Income") return UpgradeType::Income;
    if (name == "WeaponSlot") return UpgradeType::WeaponSlot;
    throw ScriptError(step + ": a button is \"Weapon\", \"Minion\", \"Income\" or \"WeaponSlot\", not " + name.dump());
}

// `size` may be at most 3, the components of the result; those past `size` stay 0. `what` opens
// the error text: a cell given as [2] reports "a cell takes a list of 2 numbers, not [2]".
Engine::Vector3 Vector(const Json& list, std::size_t size, const std::string& step, const char* what) {
    if (!list.is_array() || list.size() != size)
        throw ScriptError(step + ": " + what + " takes a list of " + std::to_string(size) + " numbers, not " +
                          list.dump());
    Engine::Vector3 v{0.0f};
    for (std::size_t i = 0; i < size; ++i) {
        if (!list[i].is_number()) throw ScriptError(step + ": " + what + " takes numbers, not " + list.dump());
        v[static_cast<int>(i)] = list[i].get<float>();
    }
    return v;
}

}  // namespace

// False means the engine asked to stop before the count was reached. A count of 0 runs nothing and
// returns true.
bool ScriptedRun::Frames(long count) {
    for (long i = 0; i < count; ++i)
        if (!Engine::RunFrame(_platform)) return false;
    return true;
}

// Resolves a target to screen pixels, or throws if a player could not point at it now. The plain
// string "boost" is tested first because every other target is an object, and the single-key rule
// means that at most one of the branches below can match. Each branch sets x, y and a depth in z
// for the shared test at the end.
ScriptedRun::Point ScriptedRun::Locate(const Json& target, const std::string& step) const {
    Engine::Vector3 screen{0.0f};
    if (target == "boost") {
        auto* zone = Game(step).multiplierZone();
        if (!zone || !zone->gameObject().activeInHierarchy()) throw ScriptError(step + ": the scene has no boost area");
        screen = ToScreen(zone->transform().position(), step);
    } else if (!target.is_object() || target.size() != 1) {
        throw ScriptError(step + ": a target is \"boost\" or one of {\"button\"}, {\"ui\"}, {\"cell\"}, "
                                 "{\"screen\"}, {\"world\"}, not " + target.dump());
    } else if (auto b = target.find("button"); b != target.end()) {
        const auto* button = Game(step).uiManager().ButtonFor(ButtonType(*b, step));
        if (!button || !button->gameObject().activeInHierarchy())
            throw ScriptError(step + ": the " + b->get<std::string>() + " button is not on screen");
        screen = UiCentre(button->gameObject(), step);
    } else if (auto u = target.find("ui"); u != target.end()) {
        const std::string path = u->is_string() ? u->get<std::string>() : "";
        const Engine::GameObject* object = GameSnapshot::HudObject(Game(step), path);
        if (!object || !object->activeInHierarchy() || !object->GetComponent<Engine::UI::RectTransform>())
            throw ScriptError(step + ": the HUD shows nothing at " + u->dump());
        screen = UiCentre(*object, step);
    } else if (auto c = target.find("cell"); c != target.end()) {
        const Engine::Vector3 cell = Vector(*c, 2, step, "a cell");
        // Rejects fractions such as 2.5, whose floor is 2. Negative whole numbers pass here and
        // are caught by the range test below.
        if (cell.x != std::floor(cell.x) || cell.y != std::floor(cell.y))
            throw ScriptError(step + ": a cell is a whole column and row, not " + c->dump());
        const auto& grid = Game(step).gridManager();
        const Engine::Vector2Int slot{static_cast<int>(cell.x), static_cast<int>(cell.y)};
        const Engine::Vector3Int size = grid.gridMinionSlotSize();
        // Columns and rows count from 0, so on a grid 5 wide the last column is 4 and 5 is
        // refused.
        if (slot.x < 0 || slot.y < 0 || slot.x >= size.x || slot.y >= size.y)
            throw ScriptError(step + ": cell " + c->dump() + " is not on the " + std::to_string(size.x) + " x " +
                              std::to_string(size.y) + " grid");
        screen = ToScreen(grid.GetMinionSlotPosition(slot), step);
    } else if (auto s = target.find("screen"); s != target.end()) {
        screen = Vector(*s, 2, step, "a screen point");
        // A bare screen point has no depth; any positive value passes the test below.
        screen.z = 1.0f;
    } else if (auto w = target.find("world"); w != target.end()) {
        screen = ToScreen(Vector(*w, 3, step, "a world point"), step);
    } else {
        throw ScriptError(step + ": unknown target " + target.dump());
    }
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // Both conditions are written as negated comparisons so that a coordinate that is not a number
    // fails as well. The right and top limits are excluded: at a width of 1080, x = 1079.5 is on
    // screen and x = 1080 is not.
    if (!(screen.z > 0.0f) || !(screen.x >= 0.0f && screen.x < width && screen.y >= 0.0f && screen.y < height))
        throw ScriptError(step + ": the target " + target.dump() + " is not on screen");
    return {screen.x, screen.y};
}

// Press and release each get a frame of their own, so the game sees the pointer held before it
// sees it let go. The point is found once; if the target moves in the first frame, the release
// stays where the press was.
void ScriptedRun::Tap(const Json& target, const std::string& step) {
    const Point p = Locate(target, step);
    Engine::Pointer::InjectPress({p.x, p.y});
    Frames(1);
    Engine::Pointer::InjectRelease({p.x, p.y});
    Frames(1);
}

// Both ends are found before the press, so a bad target throws while no pointer is held down. It
// also means that `to` is where the target stood before the drag began.
void ScriptedRun::Drag(const Json& from, const Json& to, const std::string& step) {
    const Point a = Locate(from, step);
    const Point b = Locate(to, step);
    Engine::Pointer::InjectPress({a.x, a.y});
    Frames(1);
    for (int i = 1; i <= kDragFrames; ++i) {
        // Starting at 1 skips the pressed point and ends exactly on the target: from x = 100 to x
        // = 300 the moves go to 120, 140 and so on up to 300. With the press and the release, a
        // drag takes 12 frames.
        const float t = static_cast<float>(i) / kDragFrames;
        Engine::Pointer::InjectMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        Frames(1);
    }
    Engine::Pointer::InjectRelease({b.x, b.y});
    Frames(1);
}

nlohmann::ordered_json ScriptedRun::Run(const Json& script) {
    // Names only the type of the value, since its depth is not known yet and printing it whole
    // could recurse too far. The depth test has to come before any message that dumps part of the
    // script.
    if (!script.is_array()) throw ScriptError(std::string("a script is a list of steps, not ") + script.type_name());
    if (NestingDepth(script, kDeepestNesting) > kDeepestNesting)
        throw ScriptError("the script nests deeper than " + std::to_string(kDeepestNesting) +
                          " levels; its steps are small objects in one list");
    // Counted before the first step runs, so a script with too many snapshots is refused without
    // touching the game.
    const auto snapshots = std::count_if(script.begin(), script.end(),
                                         [](const Json& s) { return s.is_object() && s.contains("state"); });
    if (static_cast<std::size_t>(snapshots) > kMostSnapshots)
        throw ScriptError("the script takes " + std::to_string(snapshots) + " snapshots; at most " +
                          std::to_string(kMostSnapshots) + " fit in one run");
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < script.size(); ++i) {
        const Json& s = script[i];
        const std::string step = "step " + std::to_string(i + 1);
        // Exactly one key makes begin() below the step itself and rules out a step with two
        // meanings.
        if (!s.is_object() || s.size() != 1)
            throw ScriptError(
                step +
                ": a step is an object with one key (wait, tap, drag, focus, away, quit, state), not " +
                s.dump());
        const std::string& kind = s.begin().key();
        const Json& value = s.begin().value();
        if (kind == "wait") {
            if (!value.is_number() || value.get<double>() < 0)
                throw ScriptError(step + ": wait takes seconds, 0 or more, not " + value.dump());
            // Rounds to the nearest whole frame. If a frame lasts 1/60 second, a wait of 0.5 runs
            // 30 frames, and one of 0.001 rounds to 0 and runs none.
            const double frames = std::round(value.get<double>() / _frameSeconds);
            // Has to come before the cast to long, which is undefined for a double too large for
            // it. The negated form also refuses a value that is not a number.
            if (!(frames <= kMostFramesPerWait))
                throw ScriptError(step + ": wait " + value.dump() + " runs more than " +
                                  std::to_string(static_cast<long>(kMostFramesPerWait)) +
                                  " frames (a day at 60 frames a second)");
            // When the engine stops during a wait the script ends without an error, and the
            // snapshots taken so far are returned.
            if (!Frames(static_cast<long>(frames))) break;
        } else if (kind == "tap") {
            Tap(value, step);
        } else if (kind == "drag") {
            if (!value.is_object() || !value.contains("from") || !value.contains("to"))
                throw ScriptError(step + ": drag takes {\"from\": TARGET, \"to\": TARGET}, not " + value.dump());
            Drag(value["from"], value["to"], step);
        } else if (kind == "focus") {
            if (!value.is_boolean()) throw ScriptError(step + ": focus takes true or false, not " + value.dump());
            Engine::Runtime::SendApplicationFocus(value.get<bool>());
        } else if (kind == "away") {
            // Only JSON integers pass: 60 is accepted, 60.0 is not.
            if (!value.is_number_integer() || value.get<long long>() < 0 ||
                value.get<long long>() > kMostSecondsAway)
                throw ScriptError(step + ": away takes whole seconds, 0 to " +
                                  std::to_string(kMostSecondsAway) + " (a year), not " + value.dump());
            // The order makes the absence: focus is lost at the old time, the clock jumps, and
            // focus returns at the new time. Whatever the game does on losing focus therefore
            // still sees the time before the jump. No frame runs in between.
            Engine::Runtime::SendApplicationFocus(false);
            Engine::WallClock::Advance(value.get<long long>());
            Engine::Runtime::SendApplicationFocus(true);
        } else if (kind == "quit") {
            Engine::Runtime::SendApplicationQuit();
            // Steps after a quit are neither run nor checked one by one, but the snapshots taken
            // before it are still returned.
            break;
        } else if (kind == "state") {
            if (!value.is_string()) throw ScriptError(step + ": state takes a label, not " + value.dump());
            // Taken at once, without running a frame, so a script that wants to see the effect of
            // a focus or away step on later frames needs a wait first.
            states.push_back(GameSnapshot::Take(Game(step), value.get<std::string>()));
        } else {
            throw ScriptError(step + ": unknown step \"" + kind + "\"");
        }
    }
    // The key is there even when no step took a snapshot; its list is then empty.
    return {{"states", states}};
}

}  // namespace Play

#include "game/core/managers/GameUIManager.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/Screen.h"
#include "engine/reflect/Registration.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::Managers {

HALVORN_COMPONENT(GameUIManager);

using Data::UpgradeType;
using Tools::TextFormatter;

void GameUIManager::Awake() {
    if (!_missionCompletePanel) return;
    Engine::Ref<Engine::GameObject> panel(_missionCompletePanel->gameObject());
    // The handler captures its own reference to the panel's object instead of this manager, and
    // tests it before use because it runs later, when the animation ends.
    _missionCompletePanel->onCompleteAnimation += [panel] {
        if (panel) panel->SetActive(false);
    };
}

void GameUIManager::Update() {
    // Shown for as long as the saves fail, or the saved files are left alone: the game goes on, but
    // what happens meanwhile may be lost.
    const bool failing = Data::Saves::GameSaver::writeFailing() || Data::Saves::GameSaver::LeavesFilesAlone();
    if (_saveNotice && _saveNotice->activeSelf() != failing) _saveNotice->SetActive(failing);
    // A turned phone or a resized window frames the field anew: the weapon-slot button finds its
    // place on the new screen. Only then, so that its shake and bounce are left alone.
    const Engine::Camera* eye = Engine::Camera::main();
    if (eye && _weaponSlotUp && _weaponSlotPlacedFor.screenWidth != 0 &&
        (_weaponSlotPlacedFor.camera != eye->transform().position() ||
         _weaponSlotPlacedFor.screenWidth != Engine::Screen::width() ||
         _weaponSlotPlacedFor.screenHeight != Engine::Screen::height()))
        PlaceWeaponSlotButton();
}

// An unassigned button and an unknown type both come back as null, so the single test in each
// caller covers the two cases.
UI::UpgradeButton* GameUIManager::ButtonFor(UpgradeType type) const {
    switch (type) {
        case UpgradeType::Weapon: return _weaponUpgrade.get();
        case UpgradeType::Minion: return _minionUpgrade.get();
        case UpgradeType::Income: return _incomeUpgrade.get();
        case UpgradeType::WeaponSlot: return _weaponSlotUp.get();
    }
    return nullptr;
}

void GameUIManager::ShowCoins(float coins) {
    // Unquoted, unlike every other coin tag of the game: the counter has always been written so.
    _coinsField->text(TextFormatter::FormatNumber(_coinsText, "<sprite name=Coin>", coins));
}

void GameUIManager::SetupButton(UpgradeType type, int level, float cost) {
    if (UI::UpgradeButton* button = ButtonFor(type)) button->SetInfo(level, cost);
}

// The predicate is asked once for each of the four types, even when that type's button is
// unassigned, because the lookup happens afterwards in UpdateButtonStatus.
void GameUIManager::UpdateButtonStatuses(const std::function<bool(UpgradeType)>& updateFunction) {
    for (UpgradeType type :
         {UpgradeType::Weapon, UpgradeType::Minion, UpgradeType::Income, UpgradeType::WeaponSlot})
        UpdateButtonStatus(type, updateFunction(type));
}

void GameUIManager::UpdateButtonStatus(UpgradeType type, bool isEnabled) {
    if (UI::UpgradeButton* button = ButtonFor(type)) button->SetButtonEnabled(isEnabled);
}

void GameUIManager::SetButtonActive(UpgradeType type, bool isActive) {
    if (UI::UpgradeButton* button = ButtonFor(type)) button->gameObject().SetActive(isActive);
}

void GameUIManager::RefusePurchase(UpgradeType type) {
    if (UI::UpgradeButton* button = ButtonFor(type)) button->Refuse();
}

void GameUIManager::ShowMissionPanel(const std::string& caption, const std::string& description,
                                     const std::string& reward, float progress, float goal) {
    FillMissionPanel(caption, description, reward, progress, goal);
    // The tutorial explains its own first mission: no banner over it.
    if (Data::Saves::GameSaver::Save().isTutorialCompleted) _newMissionPanel->Show(caption, description);
}

void GameUIManager::ShowFinishedMission(const std::string& caption, const std::string& description,
                                        const std::string& reward, float goal) {
    FillMissionPanel(caption, description, reward, goal, goal);
}

void GameUIManager::FillMissionPanel(const std::string& caption, const std::string& description,
                                     const std::string& reward, float progress, float goal) {
    UI::MissionPanel& panel = _missionPanel.Value();
    if (!panel.gameObject().activeSelf()) panel.gameObject().SetActive(true);
    panel.SetMissionInfo(caption, description, reward);
    panel.SetProgress(progress, goal);
}

void GameUIManager::UpdateMissionPanelProgress(float progress, float goal) {
    _missionPanel->SetProgress(progress, goal);
}

void GameUIManager::SetupUpgradePreview(Engine::Callback<UI::UpgradeGain(UpgradeType)>::Handler gainOf) {
    if (_upgradePreview) _upgradePreview->onGain = std::move(gainOf);
}

void GameUIManager::ShowLevelProgress(int missionsDone, int missions) {
    _missionPanel->SetLevelProgress(missionsDone, missions);
}

void GameUIManager::HideMissionPanel() {
    _missionPanel->gameObject().SetActive(false);
}

void GameUIManager::MoveWeaponSlotUnlockButton(Engine::Vector3 position) {
    // A canvas puts each rectangle at its anchors on its first layout pass. Moved before that pass
    // (as at every scene start), the button would be put back at the canvas's centre, under the
    // road, drawn nowhere and still taking presses there; laid out first, it keeps the move.
    if (auto* canvas = _weaponSlotUp->gameObject().GetComponentInParent<Engine::UI::Canvas>())
        canvas->UpdateLayout();
    _weaponSlotAt = {position.x, position.y + 0.01f, position.z};
    PlaceWeaponSlotButton();
}

void GameUIManager::PlaceWeaponSlotButton() {
    Engine::Transform& button = _weaponSlotUp->transform();
    button.position(_weaponSlotAt);
    const Engine::Camera* eye = Engine::Camera::main();
    auto* rect = _weaponSlotUp->gameObject().GetComponent<Engine::UI::RectTransform>();
    if (!eye || !rect) return;
    _weaponSlotPlacedFor = {eye->transform().position(), Engine::Screen::width(), Engine::Screen::height()};
    // Over a slot at the edge of a narrow screen the button would stand half off it, price and
    // all: it moves in sideways, just far enough to show whole in the field's area, still over its
    // slot's side of the field. It never moves down: the field's framing takes the button in where
    // it stands, and a button pushed down would be framed there, over the guns below it.
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    float left = 1e9f, right = -1e9f;
    for (const Engine::Vector3& corner : corners) {
        const Engine::Vector3 p = eye->WorldToScreenPoint(corner);
        if (p.z <= 0.0f) return;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    float areaLeft = 0.0f, areaRight = static_cast<float>(Engine::Screen::width());
    if (_fieldArea) {
        Engine::Vector3 area[4];
        _fieldArea->GetWorldCorners(area);
        areaLeft = std::max(areaLeft, area[0].x);
        areaRight = std::min(areaRight, area[2].x);
    }
    const float margin =
        0.01f * static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
    const float across =
        std::max(0.0f, areaLeft + margin - left) - std::max(0.0f, right - (areaRight - margin));
    if (across == 0.0f) return;
    // The canvas faces the camera, so its width on the screen gives the world's units per pixel.
    const float unitsPerPixel = glm::length(corners[3] - corners[0]) / std::max(right - left, 1.0f);
    button.position(_weaponSlotAt +
                    eye->transform().TransformDirection({across * unitsPerPixel, 0.0f, 0.0f}));
}

void GameUIManager::SpawnFloatingText(Engine::Vector3 position, const std::string& value,
                                      FloatingTextType textType) {
    const Engine::Ref<UI::FloatingText>* chosen = nullptr;
    switch (textType) {
        case FloatingTextType::Coins: chosen = &_coinText; break;
        case FloatingTextType::CoinsPassive: chosen = &_coinPaasiveText; break;
        case FloatingTextType::Damage: chosen = &_damageText; break;
    }
    if (!chosen || !*chosen || onFloatingText.empty()) return;
    Engine::Quaternion facing{1.0f, 0.0f, 0.0f, 0.0f};
    if (_cameraTransform)
        facing = _cameraTransform->rotation();
    else if (Engine::Camera* camera = Engine::Camera::main())
        facing = camera->transform().rotation();
    const Engine::Quaternion rotation = facing * Engine::Rotation::Euler({-90.0f, 0.0f, 0.0f});
    auto* text = dynamic_cast<UI::FloatingText*>(onFloatingText(chosen->get(), position, rotation));
    if (!text) return;
    text->SetAsActive();
    text->SetText(value);
    const Engine::Camera* eye = Engine::Camera::main();
    if (eye && !_floatingTextSpacing.Place(*text, *eye)) text->SetAsPoolable();
}

// The factory is assigned, not added, so a later call takes the place of the earlier one.
void GameUIManager::SetupFlyingResource(const Enitities::PooledObjectFactory& onEmit) {
    _coinsFlying->onEmit = onEmit;
}

void GameUIManager::ShowCompleteMission(const std::string& rewardText, const Engine::UI::Sprite* weaponIcon,
                                        const Engine::Callback<void()>& onComplete) {
    UI::MissionCompletePanel& panel = _missionCompletePanel.Value();
    panel.SetRewards(rewardText);
    panel.SetIcon(weaponIcon);
    // The reward text itself decides whether the coins fly. The search is case-sensitive and
    // matches anywhere, so a text containing name="Coin" starts them and one with only "coin" does
    // not. Without a match the object keeps its current state; it is not switched off.
    if (rewardText.find("Coin") != std::string::npos) _coinsFlying->gameObject().SetActive(true);
    // Any handler counts, bound to an object or not: the controller's completion is a plain
    // callable, and skipping it would leave the next mission unloaded.
    if (!onComplete.empty()) panel.onCompleteAnimation = onComplete;
    // Activated last, so that whatever the panel does on becoming active finds the rewards, icon
    // and callback already set.
    panel.gameObject().SetActive(true);
}

void GameUIManager::ShowCompleteLevel(const Engine::Callback<void()>& onComplete) {
    UI::NextLevelPanel& panel = _levelCompletePanel.Value();
    // Assigned even when empty, unlike in ShowCompleteMission, so a callback from an earlier level
    // cannot remain.
    panel.onCompleteAnimation = onComplete;
    panel.gameObject().SetActive(true);
}

void GameUIManager::ShowWelcomeBack(float coins, long long secondsAway) {
    if (!_welcomeBackPanel) return;
    const long long minutes = secondsAway / 60;
    const std::string away = minutes >= 120 ? std::to_string(minutes / 60) + " hours"
                             : minutes >= 60
                                 ? "an hour"
                                 : std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    _welcomeBackPanel->Show("WELCOME BACK",
                            "Your spawners kept working\nfor " + away +
                                " and earned\n\n<sprite name=\"Coin\">" + TextFormatter::FormatNumber(coins),
                            {});
}

void GameUIManager::ShowRebirthOffer(const std::string& body, Engine::Callback<void()> onConfirm) {
    if (_rebirthPanel) _rebirthPanel->Show("REBIRTH", body, std::move(onConfirm));
}

void GameUIManager::SetRebirthButtonActive(bool isActive) {
    if (_rebirthButton) _rebirthButton->SetActive(isActive);
}

void GameUIManager::SetActive(const Engine::Ref<Engine::GameObject>& object, bool value) {
    object->SetActive(value);
}

void GameUIManager::SetTutorialBackground(bool value) {
    SetActive(_tutorialBackground, value);
}
void GameUIManager::SetTutorialStep1(bool value) {
    SetActive(_tutorialStep1, value);
}
void GameUIManager::SetTutorialStep2(bool value) {
    SetActive(_tutorialStep2, value);
}
void GameUIManager::SetTutorialStep3(bool value) {
    SetActive(_tutorialStep3, value);
}

void GameUIManager::SetMergeHand(Engine::Transform& from, Engine::Transform& to) {
    UI::TutorialMergeHand& hand = _mergeHand.Value();
    // The hand needs both end points before its animation starts, so this order matters.
    hand.AddTransforms(from, to);
    hand.StartAnim();
}

void GameUIManager::Methods(Engine::MethodList& m) {
    m("HideMissionPanel", &GameUIManager::HideMissionPanel);
}

void GameUIManager::Fields(Engine::FieldVisitor& v) {
    v("_cameraTransform", _cameraTransform);
    v("_coinsField", _coinsField);
    v("_weaponUpgrade", _weaponUpgrade);
    v("_minionUpgrade", _minionUpgrade);
    v("_incomeUpgrade", _incomeUpgrade);
    v("_weaponSlotUp", _weaponSlotUp);
    v("_fieldArea", _fieldArea);
    v("_missionPanel", _missionPanel);
    v("_newMissionPanel", _newMissionPanel);
    v("_missionCompletePanel", _missionCompletePanel);
    v("_levelCompletePanel", _levelCompletePanel);
    v("_coinText", _coinText);
    v("_coinPaasiveText", _coinPaasiveText);
    v("_damageText", _damageText);
    v("_coinsFlying", _coinsFlying);
    v("_tutorialBackground", _tutorialBackground);
    v("_tutorialStep1", _tutorialStep1);
    v("_tutorialStep2", _tutorialStep2);
    v("_tutorialStep3", _tutorialStep3);
    v("_mergeHand", _mergeHand);
    v("_saveNotice", _saveNotice);
    v("_welcomeBackPanel", _welcomeBackPanel);
    v("_rebirthPanel", _rebirthPanel);
    v("_rebirthButton", _rebirthButton);
    v("_upgradePreview", _upgradePreview);
}

}  // namespace Halvorn::Core::Managers

#pragma once

#include <functional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/core/data/UpgradeType.h"
#include "game/core/entities/PooledObjectFactory.h"
#include "game/core/managers/FloatingTextType.h"
#include "game/core/ui/FloatingText.h"
#include "game/core/ui/FloatingTextSpacing.h"
#include "game/core/ui/FlyingResource.h"
#include "game/core/ui/MissionCompletePanel.h"
#include "game/core/ui/MissionPanel.h"
#include "game/core/ui/NewMissionPanel.h"
#include "game/core/ui/NextLevelPanel.h"
#include "game/core/ui/NoticePanel.h"
#include "game/core/ui/TutorialMergeHand.h"
#include "game/core/ui/UpgradeButton.h"
#include "game/core/ui/UpgradePreview.h"

namespace Halvorn::Core::Managers {

// The one way the game's logic reaches the screen: one small operation per thing it wants shown.
// It keeps no game state; the game controller, the missions and the tutorial call it.
class GameUIManager : public Engine::Component {
public:
    // Where floating texts come from; the game controller subscribes the pool's GetNext.
    Engine::Event<GameUIManager,
                  Enitities::PoolableObject*(Enitities::PoolableObject*, Engine::Vector3, Engine::Quaternion)>
        onFloatingText;

    void ShowCoins(float coins);
    void SetupButton(Data::UpgradeType type, int level, float cost);
    void UpdateButtonStatuses(const std::function<bool(Data::UpgradeType)>& updateFunction);
    void UpdateButtonStatus(Data::UpgradeType type, bool isEnabled);
    void SetButtonActive(Data::UpgradeType type, bool isActive);
    // A tap on the type's button that bought nothing: the button shows the refusal.
    void RefusePurchase(Data::UpgradeType type);
    void ShowMissionPanel(const std::string& caption, const std::string& description,
                          const std::string& reward, float progress, float goal);
    // A mission already done (the last of a level found complete at load): the panel shows it
    // with its bar full, and no banner announces it.
    void ShowFinishedMission(const std::string& caption, const std::string& description,
                             const std::string& reward, float goal);
    void UpdateMissionPanelProgress(float progress, float goal);
    // Where the player stands in the level: missions done of the level's missions.
    void ShowLevelProgress(int missionsDone, int missions);
    void HideMissionPanel();
    void MoveWeaponSlotUnlockButton(Engine::Vector3 position);
    void SpawnFloatingText(Engine::Vector3 position, const std::string& value, FloatingTextType textType);
    void SetupFlyingResource(const Enitities::PooledObjectFactory& onEmit);
    void ShowCompleteMission(const std::string& rewardText, const Engine::UI::Sprite* weaponIcon,
                             const Engine::Callback<void()>& onComplete);
    void ShowCompleteLevel(const Engine::Callback<void()>& onComplete);
    void SetTutorialBackground(bool value);
    void SetTutorialStep1(bool value);
    void SetTutorialStep2(bool value);
    void SetTutorialStep3(bool value);
    void SetMergeHand(Engine::Transform& from, Engine::Transform& to);
    // What the grid earned while the player was away, already credited; the panel only says so.
    void ShowWelcomeBack(float coins, long long secondsAway);
    // Asks whether to start again; `onConfirm` runs on the player's yes.
    void ShowRebirthOffer(const std::string& body, Engine::Callback<void()> onConfirm);
    // The button that offers the rebirth, shown from the level that allows one.
    void SetRebirthButtonActive(bool isActive);
    // Null when the HUD has no such panel.
    const UI::NoticePanel* welcomeBackPanel() const { return _welcomeBackPanel.get(); }
    const UI::NoticePanel* rebirthPanel() const { return _rebirthPanel.get(); }

    // Where the menu's next-levels card learns what each upgrade's next level gives.
    void SetupUpgradePreview(Engine::Callback<UI::UpgradeGain(Data::UpgradeType)>::Handler gainOf);

    // The button an upgrade type maps to; none for a value outside the four.
    UI::UpgradeButton* ButtonFor(Data::UpgradeType type) const;

    void Awake() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;
    // HideMissionPanel is for the scene to bind: no game code hides the panel.
    void Methods(Engine::MethodList& m) override;

private:
    void FillMissionPanel(const std::string& caption, const std::string& description,
                          const std::string& reward, float progress, float goal);
    static void SetActive(const Engine::Ref<Engine::GameObject>& object, bool value);
    // Puts the weapon-slot button over `_weaponSlotAt`, moved in sideways as far as it takes to
    // show whole inside the field's area.
    void PlaceWeaponSlotButton();

    // The camera the floating texts face; the main camera when unset, since a HUD placed from a
    // template cannot name the scene's camera.
    Engine::Ref<Engine::Transform> _cameraTransform;
    Engine::Ref<Engine::UI::Label> _coinsField;
    Engine::Ref<UI::UpgradeButton> _weaponUpgrade;
    Engine::Ref<UI::UpgradeButton> _minionUpgrade;
    Engine::Ref<UI::UpgradeButton> _incomeUpgrade;
    Engine::Ref<UI::UpgradeButton> _weaponSlotUp;
    // Where the field shows between the HUD's panels: the weapon-slot button stays inside it. The
    // whole screen when unset.
    Engine::Ref<Engine::UI::RectTransform> _fieldArea;
    Engine::Ref<UI::MissionPanel> _missionPanel;
    Engine::Ref<UI::NewMissionPanel> _newMissionPanel;
    Engine::Ref<UI::MissionCompletePanel> _missionCompletePanel;
    Engine::Ref<UI::NextLevelPanel> _levelCompletePanel;
    Engine::Ref<UI::FloatingText> _coinText;
    Engine::Ref<UI::FloatingText> _coinPaasiveText;
    Engine::Ref<UI::FloatingText> _damageText;
    UI::FloatingTextSpacing _floatingTextSpacing;
    Engine::Ref<UI::FlyingResource> _coinsFlying;
    Engine::Ref<Engine::GameObject> _tutorialBackground;
    Engine::Ref<Engine::GameObject> _tutorialStep1;
    Engine::Ref<Engine::GameObject> _tutorialStep2;
    Engine::Ref<Engine::GameObject> _tutorialStep3;
    Engine::Ref<UI::TutorialMergeHand> _mergeHand;
    // Says that progress cannot be saved, while the saves fail.
    Engine::Ref<Engine::GameObject> _saveNotice;
    Engine::Ref<UI::NoticePanel> _welcomeBackPanel;
    Engine::Ref<UI::NoticePanel> _rebirthPanel;
    Engine::Ref<Engine::GameObject> _rebirthButton;
    Engine::Ref<UI::UpgradePreview> _upgradePreview;
    // Where the weapon-slot button stands over its slot, and the camera and screen it was fitted
    // to the screen for (none yet while the width is 0).
    Engine::Vector3 _weaponSlotAt{0.0f};
    struct {
        Engine::Vector3 camera{0.0f};
        int screenWidth = 0, screenHeight = 0;
    } _weaponSlotPlacedFor;
    // The coin counter changes on every coin earned: its text keeps its storage.
    std::string _coinsText;
};

}  // namespace Halvorn::Core::Managers

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/data/PlayerSettings.h"

namespace Halvorn::Core::UI {

// The pause and settings menu behind the HUD's small button. Opening it stops the game's time;
// closing it gives back the time scale the game had when it opened, so a pause never ends the
// tutorial's freeze. Every change is applied at once and kept in `<data>/settings.json`, which is
// read when the menu's object wakes (each time the scene starts).
class SettingsMenu : public Engine::Component {
public:
    // How far one press of a volume's - or + moves it.
    static constexpr float volumeStep = 0.1f;

    void Awake() override;
    void OnDisable() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodList& m) override;

    void Open();
    void Close();
    bool isOpen() const { return _open; }

    void MusicDown() { MoveVolume(_settings.musicVolume, -volumeStep); }
    void MusicUp() { MoveVolume(_settings.musicVolume, volumeStep); }
    void EffectsDown() { MoveVolume(_settings.effectsVolume, -volumeStep); }
    void EffectsUp() { MoveVolume(_settings.effectsVolume, volumeStep); }
    void ToggleMute() { Toggle(_settings.muted); }
    void ToggleVibration() { Toggle(_settings.vibration); }
    void ToggleNotation() { Toggle(_settings.scientificNotation); }

    const Data::PlayerSettings& settings() const { return _settings; }

private:
    void MoveVolume(float& volume, float by);
    void Toggle(bool& value);
    void Changed();
    void ShowValues();

    Engine::Ref<Engine::GameObject> _panel;
    Engine::Ref<Engine::UI::Label> _musicValue;
    Engine::Ref<Engine::UI::Label> _effectsValue;
    Engine::Ref<Engine::UI::Label> _soundValue;
    Engine::Ref<Engine::UI::Label> _vibrationValue;
    Engine::Ref<Engine::UI::Label> _notationValue;

    Data::PlayerSettings _settings;
    float _timeScaleWhenOpened = 1.0f;
    bool _open = false;
};

}  // namespace Halvorn::Core::UI

/*
 * Loads the player's settings, lets buttons change them and freezes the game while the menu is
 * open. Each change takes one path: the value is altered in place, then the settings are applied,
 * written out and shown again. Opening and closing work as a pair around the time scale, guarded
 * by a flag so that repeated calls do nothing.
 */
#include "game/core/ui/SettingsMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(SettingsMenu);

namespace {

std::string Percent(float volume) {
    // Rounded rather than truncated, so a product that lands just under 70 still reads 70%.
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

void Show(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    // Labels are optional, and an unchanged text is not set again.
    if (label && label->text() != text) label->text(text);
}

}  // namespace

void SettingsMenu::Awake() {
    _settings = Data::PlayerSettings::Read(Data::PlayerSettings::DefaultPath());
    _settings.Apply();
    // Hidden directly, because Close returns early while the menu is not open.
    if (_panel) _panel->SetActive(false);
    ShowValues();
}

void SettingsMenu::OnDisable() {
    // A menu that goes away open (the scene unloading) must not leave the game standing still.
    Close();
}

void SettingsMenu::Fields(Engine::FieldVisitor& v) {
    v("_panel", _panel);
    v("_musicValue", _musicValue);
    v("_effectsValue", _effectsValue);
    v("_soundValue", _soundValue);
    v("_vibrationValue", _vibrationValue);
    v("_notationValue", _notationValue);
}

void SettingsMenu::Methods(Engine::MethodList& m) {
    // Content binds buttons by these strings, so renaming one breaks its button.
    m("Open", &SettingsMenu::Open);
    m("Close", &SettingsMenu::Close);
    m("MusicDown", &SettingsMenu::MusicDown);
    m("MusicUp", &SettingsMenu::MusicUp);
    m("EffectsDown", &SettingsMenu::EffectsDown);
    m("EffectsUp", &SettingsMenu::EffectsUp);
    m("ToggleMute", &SettingsMenu::ToggleMute);
    m("ToggleVibration", &SettingsMenu::ToggleVibration);
    m("ToggleNotation", &SettingsMenu::ToggleNotation);
}

void SettingsMenu::Open() {
    // A second Open would record the frozen scale of 0 as the one to restore, and Close would
    // leave the game standing still.
    if (_open) return;
    _open = true;
    _timeScaleWhenOpened = Engine::Time::timeScale();
    Engine::Time::timeScale(0.0f);
    if (_panel) _panel->SetActive(true);
    ShowValues();
}

void SettingsMenu::Close() {
    // Without this, disabling a menu that is not open would write an old time scale over the
    // current one.
    if (!_open) return;
    _open = false;
    // Restores what was there rather than 1, so a game already frozen by something else stays
    // frozen.
    Engine::Time::timeScale(_timeScaleWhenOpened);
    if (_panel) _panel->SetActive(false);
}

// The reference must be to a field of _settings, as that is what Changed applies and saves. For
// example, with a step of 0.1, going down from 0.34 gives 0.24 / 0.1 = 2.4, rounded to 2, so 0.2.
void SettingsMenu::MoveVolume(float& volume, float by) {
    // Whole steps, so that ten presses down from any volume reach silence exactly.
    volume = std::clamp(std::round((volume + by) / volumeStep) * volumeStep, 0.0f, 1.0f);
    Changed();
}

void SettingsMenu::Toggle(bool& value) {
    value = !value;
    Changed();
}

void SettingsMenu::Changed() {
    // Applied before the values are shown, since the notation example is formatted without being
    // handed the settings.
    _settings.Apply();
    _settings.Write(Data::PlayerSettings::DefaultPath());
    ShowValues();
}

void SettingsMenu::ShowValues() {
    Show(_musicValue, Percent(_settings.musicVolume));
    Show(_effectsValue, Percent(_settings.effectsVolume));
    Show(_soundValue, _settings.muted ? "Muted" : "On");
    Show(_vibrationValue, _settings.vibration ? "On" : "Off");
    // The notation shows itself on an example: the letters' or the power of ten's.
    Show(_notationValue, Tools::TextFormatter::FormatNumber(1.5e6f));
}

}  // namespace Halvorn::Core::UI

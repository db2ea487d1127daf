#include "game/core/ui/UpgradeButton.h"

#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"
#include "engine/tween/Tween.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(UpgradeButton);

namespace {

bool Shows(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    const Engine::UI::Label* l = label.get();
    return !l || l->text() == text;
}

}  // namespace

void UpgradeButton::SetInfo(int level, float cost) {
    // A new choice of notation shows at once, not at the next price.
    const Tools::TextFormatter::Notation notation = Tools::TextFormatter::notation();
    if (_written && level == _writtenLevel && cost == _writtenCost && notation == _writtenNotation &&
        Shows(_levelField, _levelText) && Shows(_costField, _costText))
        return;
    _levelText = std::to_string(level);
    if (_levelField) _levelField->text(_levelText);
    if (std::isinf(cost) && cost > 0.0f)
        _costText = "MAX";
    else
        Tools::TextFormatter::FormatNumber(_costText, "<sprite name=\"Coin\">", cost);
    if (_costField) _costField->text(_costText);
    _written = true;
    _writtenLevel = level;
    _writtenCost = cost;
    _writtenNotation = notation;
}

void UpgradeButton::SetButtonEnabled(bool isEnabled) {
    _button->interactable(isEnabled);
    if (_costField) _costField->color(isEnabled ? _activeCostColor : _inactiveCostColor);
}

void UpgradeButton::ClickBounce() {
    // A second tap lands the first bounce on its resting scale before punching again, so quick
    // taps never ratchet the button bigger.
    Engine::Tween::Complete(transform(), false);
    Engine::Tween::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1.0f);
}

void UpgradeButton::Fields(Engine::FieldVisitor& v) {
    v("_upgradeType", _upgradeType);
    v("_button", _button);
    v("_levelField", _levelField);
    v("_costField", _costField);
    v("_activeCostColor", _activeCostColor);
    v("_inactiveCostColor", _inactiveCostColor);
}

void UpgradeButton::Methods(Engine::MethodList& m) {
    m("ClickBounce", &UpgradeButton::ClickBounce);
}

}  // namespace Halvorn::Core::UI

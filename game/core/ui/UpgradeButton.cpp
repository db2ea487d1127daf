#include "game/core/ui/UpgradeButton.h"

#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(UpgradeButton);

namespace {

bool Shows(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    const Engine::UI::Label* l = label.get();
    // A label that is not set counts as up to date, so its absence does not force a rewrite on
    // every call.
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
    // Coins keep arriving during a refusal's flash: the flash ends on the state of its end.
    if (_costField && !_priceFlash.active()) _costField->color(CostColor());
}

Engine::Color UpgradeButton::CostColor() const {
    return _button->interactable() ? _activeCostColor : _inactiveCostColor;
}

void UpgradeButton::ClickBounce() {
    // A second tap lands the first bounce on its resting scale before punching again, so quick
    // taps never ratchet the button bigger.
    Engine::Tween::Complete(transform(), false);
    Engine::Tween::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1.0f);
}

void UpgradeButton::Refuse() {
    // Any bounce or shake in progress lands first, so the shake swings about the resting place.
    Engine::Transform& t = transform();
    Engine::Tween::Complete(t, false);
    const Engine::Vector3 rest = t.localPosition();
    // Sideways in the canvas, by a small part of the button's own width.
    const auto* rect = gameObject().GetComponent<Engine::UI::RectTransform>();
    const Engine::Vector3 side(0.06f * (rect ? rect->rect().width : 100.0f), 0.0f, 0.0f);
    Engine::Sequence& shake = Engine::Tween::NewSequence();
    for (const float swing : {1.0f, -1.0f, 0.6f, -0.6f, 0.0f})
        shake.Append(Engine::Tween::LocalMove(t, rest + side * swing, 0.05f).SetEase(Engine::Ease::Linear));
    shake.SetTarget(t).SetUpdate(true);
    if (!_costField) return;
    Engine::UI::Label& cost = _costField.Value();
    _priceFlash.Complete(false);
    const Engine::Color shown = CostColor();
    const auto colour = [](Engine::UI::Label& l) { return l.color(); };
    const auto paint = [](Engine::UI::Label& l, Engine::Color c) { l.color(c); };
    Engine::Sequence& flash = Engine::Tween::NewSequence();
    for (int i = 0; i < 2; ++i)
        flash.Append(Engine::Tween::To(cost, colour, paint, _refusedCostColor, 0.1f))
            .Append(Engine::Tween::To(cost, colour, paint, shown, 0.1f));
    flash.SetTarget(cost).SetUpdate(true).OnComplete([this] { _costField->color(CostColor()); });
    _priceFlash = flash.handle();
}

void UpgradeButton::Fields(Engine::FieldVisitor& v) {
    v("_upgradeType", _upgradeType);
    v("_button", _button);
    v("_levelField", _levelField);
    v("_costField", _costField);
    v("_activeCostColor", _activeCostColor);
    v("_inactiveCostColor", _inactiveCostColor);
    v("_refusedCostColor", _refusedCostColor);
}

void UpgradeButton::Methods(Engine::MethodList& m) {
    m("ClickBounce", &UpgradeButton::ClickBounce);
    m("Refuse", &UpgradeButton::Refuse);
}

}  // namespace Halvorn::Core::UI

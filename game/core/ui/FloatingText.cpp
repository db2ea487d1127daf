#include "game/core/ui/FloatingText.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(FloatingText);

using Engine::Tween;

bool FloatingText::CanBePooled() {
    return !gameObject().activeSelf();
}

void FloatingText::SetAsPoolable() {
    gameObject().SetActive(false);
}

void FloatingText::SetAsActive() {
    gameObject().SetActive(true);
}

void FloatingText::SetText(const std::string& text) {
    // Pooled texts mostly show what they showed last time (the same coin amount): leaving the label
    // alone then spares it a copy and a new layout.
    if (_textField->text() != text) _textField->text(text);
}

void FloatingText::OnEnable() {
    Drift();
}

void FloatingText::RiseFrom(Engine::Vector3 position) {
    transform().position(position);
    Drift();
}

void FloatingText::Drift() {
    // The old drift is dropped where it stands, never completed: completing would carry the text
    // to where its last life ended, after the pool had placed it for this one.
    _sequence.Kill();
    Engine::UI::Label& label = _textField.Value();
    label.color(label.color().WithAlpha(1.0f));
    const Engine::Vector3 start = transform().position();
    const float fadeStart = std::max(0.0f, _duration - _timeToFade);

    Engine::Sequence& s = Tween::NewSequence();
    s.Append(Tween::Move(transform(), start + _velocity * _duration, _duration).From(start))
        .Insert(fadeStart, Tween::Fade(label, 0.0f, _timeToFade))
        .SetTarget(*this)
        .OnComplete([this] {
            _sequence = {};
            SetAsPoolable();
        });
    _sequence = s.handle();
}

void FloatingText::OnDisable() {
    // A copy the pool deactivates right after making it (or a text someone hides early) must not
    // finish its drift later and send a reused text back to the pool in the middle of its life.
    _sequence.Kill();
}

void FloatingText::Fields(Engine::FieldVisitor& v) {
    v("_textField", _textField);
    v("_velocity", _velocity);
    v("_duration", _duration, Engine::AtLeast(0));
    v("_timeToFade", _timeToFade, Engine::AtLeast(0));
}

}  // namespace Halvorn::Core::UI

/*
 * Runs the new-mission banner as one tween sequence: two bars fill together, hold and empty
 * together. Each bar's fill origin decides which end it grows from or shrinks to, and both are
 * flipped between the sweeps. Showing a new mission ends the previous run first, through the
 * stored handle.
 */
#include "game/core/ui/NewMissionPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(NewMissionPanel);

using Engine::Ease;
using Engine::Tween;

void NewMissionPanel::Show(const std::string& missionTitle, const std::string& missionDescription) {
    _sequence.Complete(false);
    Engine::UI::Image& title = _missionTitle.Value();
    Engine::UI::Image& description = _missionDescription.Value();
    // Set on each showing, since a run cut short between its two swaps would leave the origins
    // flipped.
    description.fillOrigin(1);
    title.fillOrigin(0);
    _missionTitleText->text(missionTitle);
    _missionDescriptionText->text(missionDescription);

    Engine::Sequence& s = Tween::NewSequence();
    // Filling the description from 1 to 1 is the hold. With the default times the banner lasts
    // 0.35 + 2 + 0.35 = 2.7 seconds.
    s.Append(Tween::Fill(description, 1.0f, _appearTime).From(0.0f).SetEase(Ease::Linear))
        .Join(Tween::Fill(title, 1.0f, _appearTime).From(0.0f).SetEase(Ease::Linear).OnComplete([this] {
            // Swapped while the bars are full, when a change of origin cannot be seen; the sweep
            // out then shrinks towards the other end.
            SwapDirections();
        }))
        .Append(Tween::Fill(description, 1.0f, _showTime).SetEase(Ease::Linear))
        // The bars are full when the sweep out starts, so tweening to 0 is the sweep from 1.
        .Append(Tween::Fill(description, 0.0f, _hideTime).SetEase(Ease::Linear))
        .Join(Tween::Fill(title, 0.0f, _hideTime).SetEase(Ease::Linear).OnComplete([this] {
            // The second swap, on empty bars, restores the starting origins.
            SwapDirections();
        }))
        .SetTarget(*this);
    _sequence = s.handle();
}

void NewMissionPanel::SwapDirections() {
    _missionTitle->fillOrigin(_missionTitle->fillOrigin() == 0 ? 1 : 0);
    _missionDescription->fillOrigin(_missionDescription->fillOrigin() == 0 ? 1 : 0);
}

void NewMissionPanel::Fields(Engine::FieldVisitor& v) {
    v("_missionTitleText", _missionTitleText);
    v("_missionDescriptionText", _missionDescriptionText);
    v("_missionTitle", _missionTitle);
    v("_missionDescription", _missionDescription);
    v("_appearTime", _appearTime, Engine::AtLeast(0));
    v("_showTime", _showTime, Engine::AtLeast(0));
    v("_hideTime", _hideTime, Engine::AtLeast(0));
}

}  // namespace Halvorn::Core::UI

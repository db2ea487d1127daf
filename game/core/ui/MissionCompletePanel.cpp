/*
 * Plays a mission's completion as one timed run: hide everything, wait, pop in the caption and
 * then the reward, hold, shrink both and report the end. Activation starts the run through a
 * routine, which handles the opening delay and then hands the rest to a tween sequence. The
 * sequence's handle is the state shared between runs, letting a new one stop the last.
 */
#include "game/core/ui/MissionCompletePanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(MissionCompletePanel);

using Engine::Ease;
using Engine::Tween;

// Play leaves this label and the icon alone, so both can be filled in before the panel is
// activated.
void MissionCompletePanel::SetRewards(const std::string& rewardText) {
    _rewardText->text(rewardText);
}

void MissionCompletePanel::SetIcon(const Engine::UI::Sprite* icon) {
    _weaponIcon->sprite(icon);
    _weaponIcon->enabled(icon != nullptr);
}

void MissionCompletePanel::OnEnable() {
    StartRoutine(Play());
}

Engine::Routine MissionCompletePanel::Play() {
    // A panel hidden half-way and shown again plays from the start, not alongside its old run.
    _sequence.Kill();
    Engine::UI::Image& background = _backgroundFade.Value();
    Engine::Transform& caption = _caption->transform();
    Engine::Transform& reward = _rewardTransform.Value();
    // Reset before the wait, so nothing left over from an interrupted run shows during the delay.
    background.color(background.color().WithAlpha(0.0f));
    caption.localScale(Engine::Vector3{0.0f});
    reward.localScale(Engine::Vector3{0.0f});
    _caption->text("COMPLETED");

    // The real clock throughout: a reward paid just as the tutorial freezes the game still plays
    // out and gets out of the way, instead of standing frozen over the next steps.
    co_await Engine::WaitForSecondsRealtime(_appearDelayTime);

    Engine::Sequence& s = Tween::NewSequence();
    // Append queues a step after the earlier ones; Join runs it beside the last one appended.
    // Scaling the reward from 1 to 1 is the hold. With the default times the run lasts 0.2 (the
    // wait) + 0.4 + 0.3 + 0.4 + 1.2 + 0.3 = 2.8 seconds.
    s.Append(Tween::Scale(caption, 1.0f, _captionTime).SetEase(Ease::OutBack))
        .Append(Tween::Fade(background, 0.0f, _appearTime))
        .Append(Tween::Scale(reward, 1.0f, _rewardShowTime).SetEase(Ease::OutBack))
        .Append(Tween::Scale(reward, 1.0f, _hideDelayTime).SetEase(Ease::Linear))
        .Append(Tween::Scale(caption, 0.0f, _hideTime).SetEase(Ease::OutBack))
        .Join(Tween::Scale(reward, 0.0f, _hideTime).SetEase(Ease::Linear))
        .Join(Tween::Fade(background, 0.0f, _appearTime))
        .SetTarget(*this)
        .SetUpdate(true)
        .OnComplete([this] {
            // Deactivated before the callback, so a handler that activates the panel again is not
            // undone.
            gameObject().SetActive(false);
            onCompleteAnimation();
        });
    _sequence = s.handle();
}

void MissionCompletePanel::Fields(Engine::FieldVisitor& v) {
    v("_caption", _caption);
    v("_rewardTransform", _rewardTransform);
    v("_rewardText", _rewardText);
    v("_weaponIcon", _weaponIcon);
    v("_backgroundFade", _backgroundFade);
    v("_appearDelayTime", _appearDelayTime, Engine::AtLeast(0));
    v("_appearTime", _appearTime, Engine::AtLeast(0));
    v("_captionTime", _captionTime, Engine::AtLeast(0));
    v("_rewardShowTime", _rewardShowTime, Engine::AtLeast(0));
    v("_hideDelayTime", _hideDelayTime, Engine::AtLeast(0));
    v("_hideTime", _hideTime, Engine::AtLeast(0));
}

}  // namespace Halvorn::Core::UI

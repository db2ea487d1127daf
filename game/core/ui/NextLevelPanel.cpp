/*
 * Shows the saved kill and coin totals in a timed run: dim the background, pop in the caption and
 * each total in turn, hold, then take everything away. Activation starts a routine that resets the
 * visuals, fills in the texts and waits, after which a tween sequence carries the run to its end.
 * The sequence's handle is kept so that a later run can stop this one before touching the same
 * objects.
 */
#include "game/core/ui/NextLevelPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(NextLevelPanel);

using Engine::Ease;
using Engine::Tween;
using Tools::TextFormatter;

void NextLevelPanel::OnEnable() {
    StartRoutine(Play());
}

Engine::Routine NextLevelPanel::Play() {
    // Stopped before the resets below, or the old tweens would go on writing over them.
    _sequence.Kill();
    Engine::UI::Image& background = _backgroundFade.Value();
    Engine::Transform& caption = _caption->transform();
    Engine::Transform& zombies = _zombieTransform.Value();
    Engine::Transform& coins = _coinsTransform.Value();
    // Cleared before the delay, so the panel is blank until the sequence starts.
    background.color(background.color().WithAlpha(0.0f));
    caption.localScale(Engine::Vector3{0.0f});
    zombies.localScale(Engine::Vector3{0.0f});
    coins.localScale(Engine::Vector3{0.0f});
    // The totals as they stand now: kills during the animation do not change what is shown.
    const Data::Saves::GameSaveData& record = Data::Saves::GameSaver::Save();
    // The sprite tag puts an icon in front of the number within the same label.
    _zombieText->text("<sprite name=\"Zombie\">" +
                      TextFormatter::FormatNumber(static_cast<float>(record.minionsKilled)));
    _coinsText->text("<sprite name=\"Coin\">" + TextFormatter::FormatNumber(record.coinsCollected));

    // This wait is on game time, so it does not advance while the time scale is 0.
    co_await Engine::WaitForSeconds(_appearDelayTime);

    Engine::Sequence& s = Tween::NewSequence();
    // Scaling the zombies from 1 to 1 is the hold. The joined steps leave together, and the group
    // lasts as long as its longest member: with the defaults that is the 0.4 second fade, not the
    // 0.3 second shrink, so the run takes 0.2 + 0.4 + 0.4 + 0.3 + 0.3 + 1.5 + 0.4 = 3.5 seconds.
    s.Append(Tween::Fade(background, 0.7f, _appearTime))
        .Append(Tween::Scale(caption, 1.0f, _captionTime).SetEase(Ease::OutBack))
        .Append(Tween::Scale(zombies, 1.0f, _zombieShowTime).SetEase(Ease::OutBack))
        .Append(Tween::Scale(coins, 1.0f, _coinsShowTime).SetEase(Ease::OutBack))
        .Append(Tween::Scale(zombies, 1.0f, _hideDelayTime).SetEase(Ease::Linear))
        .Append(Tween::Scale(caption, 0.0f, _hideTime).SetEase(Ease::OutBack))
        .Join(Tween::Scale(zombies, 0.0f, _hideTime).SetEase(Ease::OutBack))
        .Join(Tween::Scale(coins, 0.0f, _hideTime).SetEase(Ease::OutBack))
        .Join(Tween::Fade(background, 0.0f, _appearTime))
        .SetTarget(*this)
        .OnComplete([this] {
            // Handlers run while the panel is still active; one that activates it again has no
            // effect, as the next line switches it off.
            onCompleteAnimation();
            gameObject().SetActive(false);
        });
    _sequence = s.handle();
}

void NextLevelPanel::Fields(Engine::FieldVisitor& v) {
    v("_caption", _caption);
    v("_zombieTransform", _zombieTransform);
    v("_coinsTransform", _coinsTransform);
    v("_zombieText", _zombieText);
    v("_coinsText", _coinsText);
    v("_backgroundFade", _backgroundFade);
    v("_appearDelayTime", _appearDelayTime, Engine::AtLeast(0));
    v("_appearTime", _appearTime, Engine::AtLeast(0));
    v("_captionTime", _captionTime, Engine::AtLeast(0));
    v("_zombieShowTime", _zombieShowTime, Engine::AtLeast(0));
    v("_coinsShowTime", _coinsShowTime, Engine::AtLeast(0));
    v("_hideDelayTime", _hideDelayTime, Engine::AtLeast(0));
    v("_hideTime", _hideTime, Engine::AtLeast(0));
}

}  // namespace Halvorn::Core::UI

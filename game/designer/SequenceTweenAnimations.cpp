#include "game/designer/SequenceTweenAnimations.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"

using namespace Engine;

HALVORN_COMPONENT(SequenceTweenAnimations);

namespace {

SequenceTweenAnimations* Alive(ObjectHandle handle) {
    return static_cast<SequenceTweenAnimations*>(ObjectRegistry::Resolve(handle));
}

}  // namespace

void SequenceTweenAnimations::Fields(FieldVisitor& v) {
    v("_dataTweens", _dataTweens);
    v("_onCompleteEvent", _onCompleteEvent);
}

void SequenceTweenAnimations::AddTween(DataTween tween) {
    _dataTweens.push_back(std::move(tween));
}

// The chain outlives a disable, and possibly the component: its actions reach the component
// through its handle, which resolves to nothing once it is gone.
void SequenceTweenAnimations::OnEnable() {
    Sequence& chain = Tween::NewSequence();
    const ObjectHandle self = handle();
    for (std::size_t i = 0; i < _dataTweens.size(); ++i) {
        const DataTween& step = _dataTweens[i];
        Transform* target = step.Transform.get();
        if (!target) {
            Log::Warning(gameObject().name() + " (SequenceTweenAnimations): step " + std::to_string(i) +
                         " has no object to scale and is skipped");
            continue;
        }
        Tweener& tween = Tween::Scale(*target, step.To, step.Duration)
                             .From(Vector3{step.From, step.From, step.From})
                             .SetEase(step.Ease);
        // Only what the designer bound counts; handlers added by code do not make a step report.
        if (!step.onComplete.bindings().empty())
            tween.OnComplete([self, i] {
                if (SequenceTweenAnimations* me = Alive(self); me && i < me->_dataTweens.size())
                    me->_dataTweens[i].onComplete.Raise(*me);
            });
        chain.Append(tween);
    }
    chain.OnComplete([self] {
        if (SequenceTweenAnimations* me = Alive(self)) me->_onCompleteEvent.Raise(*me);
    });
}

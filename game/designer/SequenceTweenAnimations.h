#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContentEvent.h"
#include "game/designer/DataTween.h"

// Plays, each time it is enabled, a designer-built chain of uniform scale steps one after
// another. Every step's start scale is applied when the chain is built, so all objects of the
// chain jump to their start scale on enabling, before their own step begins. A chain is not
// stopped by disabling; enabling again starts a further chain beside it.
class SequenceTweenAnimations : public Engine::Component {
public:
    const std::vector<DataTween>& tweens() const { return _dataTweens; }
    void AddTween(DataTween tween);

    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    std::vector<DataTween> _dataTweens;
    Engine::ContentEvent<> _onCompleteEvent;
};

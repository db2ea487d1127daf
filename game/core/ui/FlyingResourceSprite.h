#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/entities/PoolableObject.h"

namespace Halvorn::Core::UI {

// One coin of the flying-coins burst: a pooled HUD image that the burst moves and fades itself.
class FlyingResourceSprite : public Enitities::PoolableObject {
public:
    Engine::Vector3 position();
    void position(const Engine::Vector3& value);
    Engine::Color color();
    void color(const Engine::Color& value);

    bool CanBePooled() override;
    void SetAsPoolable() override;
    void SetAsActive() override;
    void ReturnToPool() override { SetAsPoolable(); }

    FlyingResourceSprite() = default;
    // A copy looks up its own rectangle and image.
    FlyingResourceSprite(const FlyingResourceSprite& other) : PoolableObject(other) {}

private:
    Engine::UI::RectTransform& rectTransform();
    Engine::UI::Image& image();

    Engine::UI::RectTransform* _rectTransform = nullptr;
    Engine::UI::Image* _image = nullptr;
};

}  // namespace Halvorn::Core::UI

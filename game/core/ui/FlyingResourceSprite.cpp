/*
 * Gives a pooled coin the position, colour and in-use state that its burst drives. Position goes
 * through the rectangle and colour through the image, each looked up on first use and then cached.
 * The object's active flag is also the pool's bookkeeping: active means in use, inactive means
 * free to hand out again.
 */
#include "game/core/ui/FlyingResourceSprite.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(FlyingResourceSprite);

Engine::UI::RectTransform& FlyingResourceSprite::rectTransform() {
    // Kept after the first lookup, since the burst reads and writes the position on each step; a
    // missing component throws instead of being dereferenced as null.
    if (!_rectTransform) _rectTransform = gameObject().GetComponent<Engine::UI::RectTransform>();
    if (!_rectTransform) throw Engine::ArgumentError("a flying coin needs a RectTransform on " + name());
    return *_rectTransform;
}

Engine::UI::Image& FlyingResourceSprite::image() {
    if (!_image) _image = gameObject().GetComponent<Engine::UI::Image>();
    if (!_image) throw Engine::ArgumentError("a flying coin needs an Image on " + name());
    return *_image;
}

Engine::Vector3 FlyingResourceSprite::position() {
    return rectTransform().transform().position();
}

void FlyingResourceSprite::position(const Engine::Vector3& value) {
    rectTransform().transform().position(value);
}

Engine::Color FlyingResourceSprite::color() {
    return image().color();
}

void FlyingResourceSprite::color(const Engine::Color& value) {
    image().color(value);
}

bool FlyingResourceSprite::CanBePooled() {
    return !gameObject().activeSelf();
}

void FlyingResourceSprite::SetAsPoolable() {
    gameObject().SetActive(false);
}

void FlyingResourceSprite::SetAsActive() {
    gameObject().SetActive(true);
}

}  // namespace Halvorn::Core::UI

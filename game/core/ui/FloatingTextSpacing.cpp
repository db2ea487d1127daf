#include "game/core/ui/FloatingTextSpacing.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Halvorn::Core::UI {

namespace {

// Lines tried above the kill before a text gives up: beyond four a number stands too far from the
// kill it belongs to.
constexpr int kLines = 4;
// Screen pixels kept between two texts, so that letters of neighbours never touch.
constexpr float kGap = 2.0f;

using ScreenBox = FloatingTextSpacing::ScreenBox;

// Where the label's text is on the screen, `lift` (world units) above where it stands: its
// letters across, a whole line high (the label centres its lines in its rectangle), so that two
// texts one above the other keep a line's spacing. The label's pose is read once for its four
// corners, which go through it as Transform::TransformPoint takes a point.
ScreenBox BoxOf(Engine::UI::Label& label, const Engine::Camera::ScreenProjection& screen,
                Engine::Vector3 lift = {}) {
    const Engine::UI::Rect rect = label.rectTransform().rect();
    const float middle = rect.y + rect.height * 0.5f, halfLine = label.preferredHeight() * 0.5f;
    Engine::Vector2 lo{1e9f, middle - halfLine}, hi{-1e9f, middle + halfLine};
    for (const auto& q : label.quads()) {
        lo.x = std::min(lo.x, q.min.x);
        hi.x = std::max(hi.x, q.max.x);
    }
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    if (lo.x > hi.x) return box;
    const glm::mat4 m = label.transform().localToWorldMatrix();
    const Engine::Vector3 across{m[0]}, up{m[1]}, depth{m[2]}, origin{m[3]};
    for (const Engine::Vector2 corner : {lo, hi, Engine::Vector2{lo.x, hi.y}, Engine::Vector2{hi.x, lo.y}}) {
        const Engine::Vector3 world = (across * corner.x + up * corner.y) + (depth * 0.0f + origin);
        const Engine::Vector3 p = screen(world + lift);
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
               std::max(box.top, p.y)};
    }
    return box;
}

}  // namespace

bool FloatingTextSpacing::ScreenBox::Overlaps(const ScreenBox& o) const {
    return left < o.right + kGap && o.left < right + kGap && bottom < o.top + kGap && o.bottom < top + kGap;
}

void FloatingTextSpacing::BoxLiveTexts(const Engine::Camera::ScreenProjection& screen) {
    if (_boxedFrame == Engine::Time::frameCount() && _boxedFor == screen) return;
    for (Live& live : _live) live.box = BoxOf(live.text->label(), screen);
    _boxedFrame = Engine::Time::frameCount();
    _boxedFor = screen;
}

bool FloatingTextSpacing::Place(FloatingText& text, const Engine::Camera& eye) {
    std::erase_if(_live, [&](const Live& live) {
        return !live.text || !live.text->gameObject().activeInHierarchy() || live.text.get() == &text;
    });
    const Engine::Camera::ScreenProjection screen = eye.screenProjection();
    BoxLiveTexts(screen);

    Engine::UI::Label& label = text.label();
    const float height = label.preferredHeight();
    const Engine::Transform& t = label.transform();
    // One line up the text's own face, which turns with the camera.
    const Engine::Vector3 line =
        t.TransformPoint({0.0f, height, 0.0f}) - t.TransformPoint({0.0f, 0.0f, 0.0f});
    for (int n = 0; n < kLines; ++n) {
        const Engine::Vector3 lift = line * static_cast<float>(n);
        const ScreenBox box = BoxOf(label, screen, lift);
        if (std::any_of(_live.begin(), _live.end(), [&](const Live& live) { return live.box.Overlaps(box); }))
            continue;
        if (n > 0) text.RiseFrom(text.transform().position() + lift);
        // Boxed where it now stands, as the next frame will box it.
        _live.push_back({Engine::Ref<FloatingText>(text), n > 0 ? BoxOf(label, screen) : box});
        return true;
    }
    return false;
}

}  // namespace Halvorn::Core::UI

#include "game/core/ui/FloatingTextSpacing.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Halvorn::Core::UI {

namespace {

// Lines tried above the kill before a text gives up: beyond four a number stands too far from the
// kill it belongs to.
constexpr int kLines = 4;
// Screen pixels kept between two texts, so that letters of neighbours never touch.
constexpr float kGap = 2.0f;

struct ScreenBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right + kGap && o.left < right + kGap && bottom < o.top + kGap &&
               o.bottom < top + kGap;
    }
};

// Where the label's text is on the screen, `lift` (world units) above where it stands: its
// letters across, a whole line high (the label centres its lines in its rectangle), so that two
// texts one above the other keep a line's spacing.
ScreenBox BoxOf(Engine::UI::Label& label, const Engine::Camera& eye, Engine::Vector3 lift = {}) {
    const Engine::UI::Rect rect = label.rectTransform().rect();
    const float middle = rect.y + rect.height * 0.5f, halfLine = label.preferredHeight() * 0.5f;
    Engine::Vector2 lo{1e9f, middle - halfLine}, hi{-1e9f, middle + halfLine};
    for (const auto& q : label.quads()) {
        lo.x = std::min(lo.x, q.min.x);
        hi.x = std::max(hi.x, q.max.x);
    }
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    if (lo.x > hi.x) return box;
    const Engine::Transform& t = label.transform();
    for (const Engine::Vector2 corner : {lo, hi, Engine::Vector2{lo.x, hi.y}, Engine::Vector2{hi.x, lo.y}}) {
        const Engine::Vector3 p = eye.WorldToScreenPoint(t.TransformPoint({corner, 0.0f}) + lift);
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
               std::max(box.top, p.y)};
    }
    return box;
}

}  // namespace

bool FloatingTextSpacing::Place(FloatingText& text, const Engine::Camera& eye) {
    std::erase_if(_live, [&](const Engine::Ref<FloatingText>& live) {
        return !live || !live->gameObject().activeInHierarchy() || live.get() == &text;
    });
    std::vector<ScreenBox> taken;
    taken.reserve(_live.size());
    for (const auto& live : _live) taken.push_back(BoxOf(live->label(), eye));

    Engine::UI::Label& label = text.label();
    const float height = label.preferredHeight();
    const Engine::Transform& t = label.transform();
    // One line up the text's own face, which turns with the camera.
    const Engine::Vector3 line =
        t.TransformPoint({0.0f, height, 0.0f}) - t.TransformPoint({0.0f, 0.0f, 0.0f});
    for (int n = 0; n < kLines; ++n) {
        const Engine::Vector3 lift = line * static_cast<float>(n);
        const ScreenBox box = BoxOf(label, eye, lift);
        if (std::any_of(taken.begin(), taken.end(), [&](const ScreenBox& b) { return b.Overlaps(box); }))
            continue;
        if (n > 0) text.RiseFrom(text.transform().position() + lift);
        _live.emplace_back(text);
        return true;
    }
    return false;
}

}  // namespace Halvorn::Core::UI

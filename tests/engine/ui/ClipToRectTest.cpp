#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipToRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using UI::Rect;

float Area(const std::vector<UIVertex>& v, std::size_t first = 0) {
    float area = 0.0f;
    for (std::size_t i = first; i + 2 < v.size(); i += 3) {
        const Vector3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// A 100 x 40 rectangle from the origin, its atlas coordinates 0..1, black on the left and white on the right.
void Quad(std::vector<UIVertex>& out) {
    const UIVertex bl{{0, 0, 0}, {0, 0}, 0xFF000000u, 0}, tl{{0, 40, 0}, {0, 1}, 0xFF000000u, 0};
    const UIVertex tr{{100, 40, 0}, {1, 1}, 0xFFFFFFFFu, 0}, br{{100, 0, 0}, {1, 0}, 0xFFFFFFFFu, 0};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

TEST(ClipToRect, KeepsWhatIsInsideCutsWhatCrossesAndDropsWhatIsOutside) {
    std::vector<UIVertex> v, scratch;
    Quad(v);  // before `first`: never touched
    Quad(v);
    const glm::mat4 identity{1.0f};
    UI::ClipToRect(v, 6, identity, Rect{-10, -10, 60, 100}, scratch);
    EXPECT_FLOAT_EQ(Area(v, 0) - Area(v, 6), 4000.0f);
    EXPECT_NEAR(Area(v, 6), 2000.0f, 1e-2f);  // the left half
    for (std::size_t i = 6; i < v.size(); ++i) {
        EXPECT_LE(v[i].position.x, 50.0f + 1e-4f);
        // Cut, not squeezed: the atlas and the colour follow the position.
        EXPECT_NEAR(v[i].uv.x, v[i].position.x / 100.0f, 1e-5f);
        EXPECT_NEAR(static_cast<float>(v[i].color & 0xFFu), 255.0f * v[i].position.x / 100.0f, 1.0f);
        EXPECT_EQ(v[i].color >> 24, 0xFFu);
    }

    // Wholly inside: as it was; wholly outside, or an empty area: gone.
    std::vector<UIVertex> inside;
    Quad(inside);
    const std::vector<UIVertex> before = inside;
    UI::ClipToRect(inside, 0, identity, Rect{-1, -1, 200, 200}, scratch);
    ASSERT_EQ(inside.size(), before.size());
    for (std::size_t i = 0; i < inside.size(); ++i) EXPECT_EQ(inside[i].position, before[i].position);
    for (const Rect& away : {Rect{200, 0, 50, 50}, Rect{0, 0, 0, 40}}) {
        std::vector<UIVertex> gone;
        Quad(gone);
        UI::ClipToRect(gone, 0, identity, away, scratch);
        EXPECT_NEAR(Area(gone), 0.0f, 1e-3f);
    }

    // The area is in the space `toWorld` maps from: here twice as large and moved by 10.
    std::vector<UIVertex> scaled;
    Quad(scaled);
    glm::mat4 toWorld{2.0f};
    toWorld[3] = glm::vec4(10, 0, 0, 1);
    UI::ClipToRect(scaled, 0, toWorld, Rect{0, 0, 20, 20}, scratch);  // world x 10..50, y 0..40
    EXPECT_NEAR(Area(scaled), 40.0f * 40.0f, 1e-2f);
}

class ClippedChildrenTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        hud = &scene().CreateObject("HUD");
        hud->AddComponent<UI::Canvas>();
        GameObject& b = scene().CreateObject("Bar", &hud->transform());
        b.AddComponent<UI::RectTransform>().sizeDelta({400, 100});
        bar = &b.AddComponent<UI::Image>();
        bar->type(UI::Image::Type::Filled);
        GameObject& l = scene().CreateObject("Label", &b.transform());
        l.AddComponent<UI::RectTransform>().sizeDelta({300, 60});
        l.AddComponent<UI::Image>();
        Runtime::Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // The area of the bar's picture and of its child's.
    std::pair<float, float> Drawn() {
        std::vector<UIVertex> out;
        hud->GetComponent<UI::Canvas>()->Collect(out);
        const std::size_t barCorners = bar->fillAmount() > 0.0f ? 6 : 0;
        std::vector<UIVertex> barOnly(out.begin(), out.begin() + static_cast<long>(barCorners));
        return {Area(barOnly), Area(out, barCorners)};
    }
    GameObject* hud = nullptr;
    UI::Image* bar = nullptr;
};

TEST_F(ClippedChildrenTest, AChildShowsOnlyWhereItsWipingBarDoes) {
    const float child = 300.0f * 60.0f;
    bar->fillAmount(0.0f);
    EXPECT_FLOAT_EQ(Drawn().second, child);  // not clipping: the child ignores its bar
    bar->clipChildren(true);
    EXPECT_FLOAT_EQ(Drawn().second, 0.0f);  // the bar is gone, and so is what is on it
    bar->fillAmount(0.5f);
    bar->fillOrigin(1);  // the right half of the bar: the child's right 150 of 300
    auto [barArea, childArea] = Drawn();
    EXPECT_NEAR(barArea, 200.0f * 100.0f, 1e-1f);
    EXPECT_NEAR(childArea, child / 2, 1e-1f);
    bar->fillAmount(1.0f);
    EXPECT_NEAR(Drawn().second, child, 1e-1f);
}

}  // namespace

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/assets/Png.h"
#include "engine/assets/Templates.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/ui/Label.h"
#include "tests/support/HudFixture.h"

namespace {

using namespace Engine;

// WCAG relative luminance of an sRGB colour.
float Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, Color below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
}

// Every label of the shipped HUD against what is drawn right behind it (see Backings). A translucent
// backing is tried over black and over white, for whatever the world shows through it; a sprite
// counts with its pixels, all but the lightest and darkest 5% (outlines and gloss).
class HudContrastTest : public HudTest::HudFixture {
protected:
    void TearDown() override {
        Content::Unload();
        ResetSaves();
        HudFixture::TearDown();
    }
    const std::vector<Color>& Pixels(const std::string& sprite) {
        auto [it, added] = _sprites.try_emplace(sprite);
        if (added) {
            Engine::Image image;
            EXPECT_TRUE(Png::Decode(FileSystem::ReadAllBytes("content/sprites/" + sprite + ".png"), image))
                << sprite;
            for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
                if (image.pixels[i + 3] > 230)
                    it->second.push_back({image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f,
                                          image.pixels[i + 2] / 255.0f, 1});
        }
        return it->second;
    }
    // The lowest contrast of `text` on `backing` that more than 5% of its pixels reach.
    float WorstContrast(Color text, const UI::Image& backing) {
        std::vector<Color> colours;
        if (backing.spriteName().empty()) colours.push_back(Color::White());
        for (const Color& p : backing.spriteName().empty() ? colours : Pixels(backing.spriteName()))
            colours.push_back(p);
        std::vector<float> contrasts;
        const Color tint = backing.color();
        for (const Color& p : colours) {
            const Color c{p.r * tint.r, p.g * tint.g, p.b * tint.b, tint.a};
            for (Color world : {Color::Black(), Color::White()})
                contrasts.push_back(Contrast(text, Over(c, world)));
        }
        std::sort(contrasts.begin(), contrasts.end());
        return contrasts[contrasts.size() / 20];
    }
    // Whether the centre of `inner` lies on `outer`, two children of one parent, in the parent's
    // space, whatever scale a panel's animation gives them.
    static bool CentreInside(const Transform& inner, const Transform& outer) {
        auto centre = [](const UI::RectTransform& rt) {
            const UI::Rect parent = rt.parentRect();
            const Vector2 anchor = (rt.anchorMin() + rt.anchorMax()) * 0.5f;
            const Vector2 size = rt.rect().size();
            return parent.min() + anchor * parent.size() + rt.anchoredPosition() +
                   (Vector2{0.5f} - rt.pivot()) * size;
        };
        const auto& a = *inner.gameObject().GetComponent<UI::RectTransform>();
        const auto& b = *outer.gameObject().GetComponent<UI::RectTransform>();
        const Vector2 c = centre(a), o = centre(b), half = b.rect().size() * 0.5f;
        return std::abs(c.x - o.x) <= half.x && std::abs(c.y - o.y) <= half.y;
    }
    // What is drawn right behind a label: its own image, which covers everything under it; else the
    // topmost earlier sibling under its centre; else its nearest ancestor's image.
    std::vector<const UI::Image*> Backings(const Transform& label) {
        if (auto* own = label.gameObject().GetComponent<UI::Image>()) return {own};
        std::vector<const UI::Image*> out;
        if (Transform* parent = label.parent())
            for (Transform* sibling : parent->children()) {
                if (sibling == &label) break;
                if (auto* image = sibling->gameObject().GetComponent<UI::Image>();
                    image && CentreInside(label, *sibling))
                    out.push_back(image);
            }
        if (!out.empty()) return {out.back()};
        for (Transform* up = label.parent(); up; up = up->parent())
            if (auto* image = up->gameObject().GetComponent<UI::Image>()) return {image};
        return {};
    }
    void Walk(Transform& t, std::vector<Transform*>& labels) {
        if (auto* label = t.gameObject().GetComponent<UI::Label>(); label && !label->text().empty())
            labels.push_back(&t);
        for (Transform* child : t.children()) Walk(*child, labels);
    }

private:
    std::map<std::string, std::vector<Color>> _sprites;
};

TEST_F(HudContrastTest, EveryLabelOfTheHudReadsAtFourAndAHalfToOne) {
    {
        const ContentErrors errors = Content::Load("content");
        ASSERT_TRUE(errors.empty()) << ToString(errors);
    }
    SceneManager::LoadSceneNow(90);
    GameObject* hud = scene().Find("HUD");
    ASSERT_NE(hud, nullptr);
    std::vector<Transform*> labels;
    Walk(hud->transform(), labels);
    // Every panel shown and laid out, so that overlaps are where the screen would show them.
    for (Transform* t : labels)
        for (Transform* up = t; up; up = up->parent()) up->gameObject().SetActive(true);
    Runtime::Frame(1.0f / 60.0f);
    ASSERT_GT(labels.size(), 15u);
    for (Transform* t : labels) {
        const UI::Label& label = *t->gameObject().GetComponent<UI::Label>();
        const std::vector<const UI::Image*> backings = Backings(*t);
        ASSERT_FALSE(backings.empty()) << t->gameObject().name() << " has nothing behind it";
        for (const UI::Image* backing : backings)
            EXPECT_GE(WorstContrast(label.color(), *backing), 4.5f)
                << ObjectPaths::PathOf(t->gameObject()) << " on " << backing->gameObject().name();
    }
}

}  // namespace

namespace {

// Damage numbers and coin texts rise over the road the zombies walk on; each reads on it at least
// as well as large text must (3:1).
TEST_F(HudContrastTest, EveryFloatingTextReadsOnTheRoad) {
    {
        const ContentErrors errors = Content::Load("content");
        ASSERT_TRUE(errors.empty()) << ToString(errors);
    }
    const Material* road = Material::Load("Materials/Field Path");
    ASSERT_NE(road, nullptr);
    for (const char* name : {"DamageText", "CoinText", "CoinPassiveText"}) {
        const GameObject* text = Templates::Find(name);
        ASSERT_NE(text, nullptr) << name;
        const auto* label = text->GetComponentInChildren<UI::Label>(true);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_GE(Contrast(label->color(), road->GetColor("_Color")), 3.0f) << name;
    }
}

}  // namespace

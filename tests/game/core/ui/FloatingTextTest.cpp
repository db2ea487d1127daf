/*
 * Follows floating texts from the pool through their drift and fade and back to a reusable state.
 * The fixture sets up one template with a label on a child canvas, and Spawn takes a copy from
 * ObjectPoolManager, activates it and gives it text. Run then advances time, and the tests read
 * position, label alpha and CanBePooled. Several cases use a copy twice, because position, opacity
 * and remaining time must not leak from one life into the next.
 */
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/ui/FloatingText.h"
#include "tests/support/HudFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::Enitities::ObjectPoolManager;
using Halvorn::Core::UI::FloatingText;
using HudTest::Set;
using HudTest::SetRef;

// A world label template as content builds it, and the real pool that hands out its copies.
class FloatingTextTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        pool = &scene().CreateObject("Pool").AddComponent<ObjectPoolManager>();
        GameObject& root = scene().CreateObject("CoinText");
        root.SetActive(false);
        GameObject& canvas = scene().CreateObject("Canvas", &root.transform());
        canvas.AddComponent<UI::Canvas>().renderMode(UI::Canvas::RenderMode::WorldSpace);
        UI::Label& label = canvas.AddComponent<UI::Label>();
        templ = &root.AddComponent<FloatingText>();
        SetRef(*templ, "_textField", label);
        Set(*templ, "_velocity", Vector3{0, 2, 0});
        // A life of 1 s with a 0.3 s fade stays opaque until about 0.7 s, which is why the first
        // test looks at 0.6 s and again at 0.8 s.
        Set(*templ, "_duration", 1.0f);
        Set(*templ, "_timeToFade", 0.3f);
    }
    FloatingText& Spawn(Vector3 at) {
        auto* text = dynamic_cast<FloatingText*>(pool->GetNext(templ, at, Quaternion{1, 0, 0, 0}));
        EXPECT_NE(text, nullptr);
        text->SetAsActive();
        text->SetText("+5");
        return *text;
    }
    // The label sits on the canvas, the root's first child, not on the FloatingText object itself.
    static float Alpha(FloatingText& t) {
        return t.gameObject().transform().GetChild(0).gameObject().GetComponent<UI::Label>()->color().a;
    }

    ObjectPoolManager* pool = nullptr;
    FloatingText* templ = nullptr;
};

TEST_F(FloatingTextTest, DriftsFadesAndReturnsToThePool) {
    FloatingText& text = Spawn({1, 0, 3});
    Run(0.6f);
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
    Run(0.2f);
    EXPECT_LT(Alpha(text), 1.0f);
    Run(0.22f);
    EXPECT_FLOAT_EQ(Alpha(text), 0.0f);
    // The drift ends with the duration: 2 units per second for 1 s gives 2.0, even though 1.02 s
    // have been run.
    EXPECT_NEAR(text.transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(text.transform().position().x, 1.0f, 1e-4f);
    EXPECT_TRUE(text.CanBePooled());
}

TEST_F(FloatingTextTest, AReusedTextStartsOpaqueWhereItWasPlaced) {
    FloatingText& first = Spawn({0, 0, 0});
    Run(1.1f);
    ASSERT_TRUE(first.CanBePooled());
    // Every copy is free now; take texts until the finished one comes round again.
    FloatingText* again = nullptr;
    // Stops as soon as the first copy returns; the limit of 12 keeps the loop finite if it never
    // does.
    for (int i = 0; i < 12 && again != &first; ++i) again = &Spawn({5, 1, 5});
    ASSERT_EQ(again, &first);
    EXPECT_FLOAT_EQ(Alpha(first), 1.0f);
    Run(0.02f);
    EXPECT_NEAR(first.transform().position().x, 5.0f, 1e-4f);
    // Placed at height 1, the text rises about 0.04 in 0.02 s. Carrying on from its old life would
    // put it near 2.
    EXPECT_LT(first.transform().position().y, 1.2f);
}

TEST_F(FloatingTextTest, ATextTakenBackMidDriftStartsAfreshWhereItIsPlacedNext) {
    FloatingText& text = Spawn({0, 0, 0});
    Run(0.5f);
    // Taken back at half its life, at a height of about 1. The next life must drop that progress
    // and start from the new position.
    text.SetAsPoolable();
    text.transform().position({3, 0, 0});
    text.SetAsActive();
    Run(0.02f);
    EXPECT_NEAR(text.transform().position().x, 3.0f, 1e-4f);
    EXPECT_LT(text.transform().position().y, 0.2f);
    // The dropped drift does not end this life early either.
    Run(0.9f);
    // The second life is about 0.92 s old, short of its 1 s. Had the first life's clock gone on,
    // it would have ended 0.5 s after the reuse.
    EXPECT_FALSE(text.CanBePooled());
}

TEST_F(FloatingTextTest, CopiesMadeWhileThePoolGrowsRunFromTheirOwnPlace) {
    // An active template: its copies wake up active, then the pool puts them to rest.
    templ->gameObject().SetActive(true);
    Run(0.02f);
    std::vector<FloatingText*> texts;
    // A different x for each copy reveals one that drifts from the template's or a neighbour's
    // place.
    for (int i = 0; i < 12; ++i) texts.push_back(&Spawn({static_cast<float>(i), 0, 0}));
    Run(0.5f);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(texts[static_cast<std::size_t>(i)]->transform().position().x, static_cast<float>(i),
                    1e-4f);
        EXPECT_FALSE(texts[static_cast<std::size_t>(i)]->CanBePooled()) << i;
    }
    Run(0.6f);
    for (FloatingText* t : texts) EXPECT_TRUE(t->CanBePooled());
}

}  // namespace

/*
 * Drives the settings menu through its own calls and checks what they do to engine-wide state: the
 * time scale, the audio mixer, the vibration switch and the number notation. The choices also go
 * into settings.json in the fixture's data directory, which a second menu reads back after a
 * reset. The last test skips the menu and hands damaged files straight to PlayerSettings::Read.
 * Since that state is shared by the process, the tests depend on the fixture putting it back
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/data/PlayerSettings.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/tools/TextFormatter.h"
#include "game/core/ui/SettingsMenu.h"
#include "tests/support/SaverFixture.h"

namespace {

using Halvorn::Core::Data::PlayerSettings;
using Halvorn::Core::Tools::TextFormatter;
using Halvorn::Core::UI::SettingsMenu;

class SettingsMenuTest : public SaverTest::SaverFixture<Halvorn::Core::Data::Saves::GameSaver> {
protected:
    void TearDown() override {
        // The notation is a static setting of TextFormatter, so a test that leaves it on
        // scientific would change the texts expected by tests that run later.
        TextFormatter::notation(TextFormatter::Notation::Letters);
        SaverFixture::TearDown();
    }
    SettingsMenu& NewMenu() {
        return Engine::SceneManager::activeScene().CreateObject("Settings").AddComponent<SettingsMenu>();
    }
    std::string settingsFile() const { return Engine::FileSystem::Join(dataDirectory, "settings.json"); }
};

TEST_F(SettingsMenuTest, TheGameStandsStillWhileOpenAndGetsBackTheTimeScaleItHad) {
    // 0 is the tutorial's freeze: closing the menu must not end it.
    for (const float before : {1.0f, 0.0f, 0.5f}) {
        SCOPED_TRACE(before);
        Engine::Time::timeScale(before);
        SettingsMenu& menu = NewMenu();
        Engine::HeadlessPlatform platform;
        platform.Frames(2);
        menu.Open();
        // If the second call stored the time scale again it would store 0, and Close would leave
        // the game frozen instead of returning to 1 or 0.5.
        menu.Open();  // a second press changes nothing
        const float gameTime = Engine::Time::time();
        // Frames go on being run while the menu is open, so an unchanged game time shows that the
        // scale of 0 holds it and not a lack of frames.
        platform.Frames(30);
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(Engine::Time::time(), gameTime);
        menu.Close();
        EXPECT_EQ(Engine::Time::timeScale(), before);
        // A menu that goes away open leaves the game running as it was.
        menu.Open();
        Engine::Destroy(menu.gameObject());
        // The frame lets the destruction run its course before the scale is read. Close is not
        // called on this path, so the menu has to give the scale back as it goes.
        platform.Frames(1);
        EXPECT_EQ(Engine::Time::timeScale(), before);
    }
}

TEST_F(SettingsMenuTest, ChoicesApplyAtOnceAndAreReadBackAtTheNextStart) {
    SettingsMenu& menu = NewMenu();
    for (int i = 0; i < 3; ++i) menu.MusicDown();
    menu.EffectsUp();
    menu.EffectsUp();  // already near the top: held at full
    menu.ToggleMute();
    menu.ToggleVibration();
    menu.ToggleNotation();
    // Compared as floats with a small tolerance, because a volume reached in several steps can
    // carry rounding error.
    EXPECT_FLOAT_EQ(Engine::Audio::mixer().volume(Engine::AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(Engine::Audio::mixer().volume(Engine::AudioBus::Effects), 1.0f);
    EXPECT_TRUE(Engine::Audio::mixer().muted());
    EXPECT_FALSE(Engine::Haptics::enabled());
    EXPECT_EQ(TextFormatter::FormatNumber(1.5e6f), "1.50e6");
    ASSERT_TRUE(Engine::FileSystem::FileExists(settingsFile()));
    // The first choice must not create the saves directory as a side effect.
    EXPECT_FALSE(Engine::FileSystem::DirectoryExists(savesDirectory()))
        << "settings are no part of the saves";

    // A new start: everything as at process start, then the menu wakes and reads the file.
    const PlayerSettings chosen = menu.settings();
    // The chosen settings were copied by value above, so the comparison below does not lean on the
    // old menu.
    Reset();
    // Put back to letters by hand, so that the "1.50e6" checked at the end can come only from the
    // file the new menu reads.
    TextFormatter::notation(TextFormatter::Notation::Letters);
    // Pointed at the same directory again, otherwise the new menu would not look where the first
    // one wrote.
    Engine::Application::persistentDataPath(dataDirectory);
    EXPECT_EQ(NewMenu().settings(), chosen);
    EXPECT_TRUE(Engine::Audio::mixer().muted());
    EXPECT_FALSE(Engine::Haptics::enabled());
    EXPECT_EQ(TextFormatter::FormatNumber(1.5e6f), "1.50e6");
}

TEST_F(SettingsMenuTest, ADamagedFileGivesTheDefaultsWithAWarningAndLeavesTheSaveAlone) {
    const PlayerSettings defaults;
    // Fields are judged one by one: 0.2 for the effects is kept, while the text volume, the number
    // for muted and the unknown notation each fall back to the default, which makes three
    // warnings.
    PlayerSettings halfRead;
    halfRead.effectsVolume = 0.2f;
    // A number out of range is pulled to the nearest limit and not dropped: 7 becomes 1.0, with
    // one warning.
    PlayerSettings clamped;
    clamped.musicVolume = 1.0f;
    const struct {
        const char* text;
        PlayerSettings expected;
        int warnings;
    } cases[] = {
        {"{ not json", defaults, 1},
        {"[0.5, true]", defaults, 1},
        {"", defaults, 1},
        {R"({"musicVolume": "loud", "effectsVolume": 0.2, "muted": 1, "notation": "roman"})", halfRead, 3},
        {R"({"musicVolume": 7})", clamped, 1},
    };
    // A save is placed next to the settings to show at the end that reading bad settings leaves it
    // untouched.
    Engine::FileSystem::CreateDirectory(savesDirectory());
    Engine::FileSystem::WriteAllBytes(saveFile(), "the player's save");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::FileSystem::WriteAllBytes(settingsFile(), c.text);
        // Created inside the loop so that the warning count starts from zero for each case.
        Engine::LogCapture log;
        EXPECT_EQ(PlayerSettings::Read(settingsFile()), c.expected);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
        EXPECT_TRUE(log.Contains(settingsFile()));
        EXPECT_EQ(Engine::FileSystem::ReadAllBytes(settingsFile()), c.text) << "reading never rewrites";
    }
    EXPECT_EQ(Engine::FileSystem::ReadAllBytes(saveFile()), "the player's save");
    // No file at all is a first start: the defaults, and nothing to warn about.
    Engine::FileSystem::DeleteFile(settingsFile());
    Engine::LogCapture quiet;
    EXPECT_EQ(PlayerSettings::Read(settingsFile()), defaults);
    EXPECT_EQ(quiet.lines().size(), 0u);
}

}  // namespace

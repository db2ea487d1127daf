#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameSaverRuntime/GameSaverBase.h"
#include "GameSaverRuntime/JsonSaver.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/platform/EngineState.h"
#include "tests/support/ScratchDirectory.h"

namespace SaverTest {

// Every test gets its own persistent data directory, the engine as at process start (release
// build, no editor) and a saver state to match: no settings asset. `Savers` are the saver types whose static
// state the tests touch; they are reset too.
template <class... Savers>
class SaverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.emplace("halvorn-saver");
        dataDirectory = scratch->string();
        Reset();
        Engine::Application::persistentDataPath(dataDirectory);
    }
    void TearDown() override {
        Reset();
        scratch.reset();
    }

    static void Reset() {
        Engine::EngineState::Reset();
        (Savers::Reset(), ...);
        Quillfen::GameSaver::GameSaverBase::Reset();
        Quillfen::GameSaver::JsonSaver::EncryptionKey(0);
        Engine::Resources::RemoveAsset<Quillfen::GameSaver::GameSaverSettings>("GameSaverSettings");
    }

    std::string savesDirectory() const { return Engine::FileSystem::Join(dataDirectory, "Prog"); }
    std::string saveFile() const { return Engine::FileSystem::Join(savesDirectory(), "SData.json"); }
    static std::string Read(const std::string& path) { return Engine::FileSystem::ReadAllBytes(path); }
    // The text of a file written with the default settings in a release build.
    static std::string ReadUnscrambled(const std::string& path) {
        return Quillfen::GameSaver::JsonSaver::DecodeFileText(Read(path), -274);
    }

    std::optional<TestSupport::ScratchDirectory> scratch;
    std::string dataDirectory;
};

}  // namespace SaverTest

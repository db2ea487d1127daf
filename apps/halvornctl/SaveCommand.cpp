#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "GameSaverRuntime/JsonSaver.h"
#include "apps/halvornctl/Commands.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Application.h"
#include "game/core/data/saves/GameSaver.h"

namespace {

using Halvorn::Core::Data::Saves::GameSaveData;
using Halvorn::Core::Data::Saves::GameSaver;
using Quillfen::GameSaver::JsonSaver;

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "halvornctl save: " << message << '\n';
    throw CLI::RuntimeError(1);
}

std::string ReadInput(const std::string& path) {
    try {
        return Engine::FileSystem::ReadAllBytes(path);
    } catch (const Engine::FileSystemError& error) {
        Fail(error.what());
    }
}

struct KeyedFile {
    std::string path;
    int key = 0;
};

// A command that reads FILE, transforms its bytes with the key and prints the result.
void AddKeyedFileCommand(CLI::App& save, const char* name, const char* description, const char* fileHelp,
                         std::string (*transform)(std::string_view, int)) {
    auto* command = save.add_subcommand(name, description);
    auto options = std::make_shared<KeyedFile>();
    command->add_option("FILE", options->path, fileHelp)->required();
    command->add_option("--key", options->key, "The scrambling key (0: none)")->required();
    command->callback(
        [options, transform] { std::cout << transform(ReadInput(options->path), options->key); });
}

void AddShow(CLI::App& save) {
    auto* command = save.add_subcommand("show", "Print the game's save record with every field named");
    auto dataDirectory = std::make_shared<std::string>();
    command->add_option("--data-dir", *dataDirectory,
                        "The persistent data directory (default: the platform's)");
    command->callback([dataDirectory] {
        if (!dataDirectory->empty()) Engine::Application::persistentDataPath(*dataDirectory);
        const auto& settings = GameSaver::Settings();
        const int key = GameSaver::FileEncryptionKey();
        JsonSaver::EncryptionKey(key);
        // Read without the saver: showing a save must never create or replace one.
        auto result = JsonSaver::ReadJson<GameSaveData>(settings.SavesFullDirectory(), settings.SaveName());
        switch (result.state) {
            case JsonSaver::FileState::Missing:
                Fail("no save file at " + settings.SavePath());
            case JsonSaver::FileState::Empty:
                Fail("the save file " + settings.SavePath() + " is empty");
            case JsonSaver::FileState::Unparsable:
                Fail("the save file " + settings.SavePath() +
                     " does not read as a save record with the key " + std::to_string(key));
            case JsonSaver::FileState::Loaded:
                break;
        }
        const std::string compact = Quillfen::GameSaver::JsonRecordWriter::Write(*result.value);
        std::cout << nlohmann::ordered_json::parse(compact).dump(2) << '\n';
    });
}

void AddSaveCommand(CLI::App& app) {
    auto* save = app.add_subcommand("save", "Read and write save files");
    save->require_subcommand(1);
    AddKeyedFileCommand(*save, "decode", "Print a save file's text, unscrambled with the key",
                        "A save or profile file", &JsonSaver::DecodeFileText);
    AddKeyedFileCommand(*save, "encode",
                        "Print the bytes a save file holds for the text of FILE written with the key",
                        "A JSON text file", &JsonSaver::EncodeFileText);
    AddShow(*save);
}

}  // namespace

static Halvornctl::CommandRegistration registration(&AddSaveCommand);

/*
 * Adds the `save` command group, which turns save files into readable text and back and prints the
 * game's own save record. `decode` and `encode` share one path: the file is read, a transform
 * applies the key and tests the plain side for JSON, and the result is printed. `show` takes its
 * location and key from the game's saver settings instead and reads a typed record. Fail writes
 * the reason to standard error, which keeps it apart from a result that is piped or redirected.
 */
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

// The exception carries exit code 1 out of the CLI11 callback. Being marked noreturn lets
// ReadInput end without a value after a failure and keeps the cases in AddShow from running into
// each other.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "halvornctl save: " << message << '\n';
    throw CLI::RuntimeError(1);
}

// The read is given the saver's own limit on file size, and a file system error becomes a message
// and exit code 1.
std::string ReadInput(const std::string& path) {
    try {
        return Engine::FileSystem::ReadAllBytes(path, JsonSaver::maxFileBytes);
    } catch (const Engine::FileSystemError& error) {
        Fail(error.what());
    }
}

// CLI11 fills these members through references, so the object must live until the callback has
// run; AddKeyedFileCommand shares it for that reason.
struct KeyedFile {
    std::string path;
    int key = 0;
};

// The parsed value is thrown away, as only success matters. The save library's parser is asked, so
// the verdict follows its idea of JSON.
bool IsJson(std::string_view text) {
    nlohmann::json root;
    return Quillfen::GameSaver::JsonRecordReader::Parse(text, root);
}

// A wrong key unscrambles to noise: saying so beats printing it as if it were the save.
std::string Decode(const KeyedFile& file) {
    // Text that decodes to nothing skips the JSON test and prints as nothing, so it is not blamed
    // on a wrong key.
    std::string text = JsonSaver::DecodeFileText(ReadInput(file.path), file.key);
    if (!text.empty() && !IsJson(text))
        Fail(file.path + " does not read as JSON with the key " + std::to_string(file.key) +
             ": is it the key it was written with?");
    return text;
}

// The game reads only JSON: scrambling anything else would make a file no key can read.
std::string Encode(const KeyedFile& file) {
    const std::string text = ReadInput(file.path);
    if (!IsJson(text)) Fail(file.path + " is not JSON text; a save file holds a JSON object");
    return JsonSaver::EncodeFileText(text, file.key);
}

// A command that reads FILE, transforms its bytes with the key and prints the result.
void AddKeyedFileCommand(CLI::App& save, const char* name, const char* description, const char* fileHelp,
                         std::string (*transform)(const KeyedFile&)) {
    auto* command = save.add_subcommand(name, description);
    auto options = std::make_shared<KeyedFile>();
    command->add_option("FILE", options->path, fileHelp)->required();
    command->add_option("--key", options->key, "The scrambling key (0: none)")->required();
    // No newline is added: encoded output redirected to a file must hold just the bytes the
    // transform returned.
    command->callback([options, transform] { std::cout << transform(*options); });
}

void AddShow(CLI::App& save) {
    auto* command = save.add_subcommand("show", "Print the game's save record with every field named");
    auto dataDirectory = std::make_shared<std::string>();
    command
        ->add_option("--data-dir", *dataDirectory, "The persistent data directory (default: the platform's)")
        ->check(CLI::Validator(
            [](std::string& path) { return path.empty() ? "an empty path names no folder" : ""; }, "DIR"));
    command->callback([dataDirectory] {
        // The override has to be in place before the settings are asked for the save's directory
        // below.
        if (!dataDirectory->empty()) Engine::Application::persistentDataPath(*dataDirectory);
        const auto& settings = GameSaver::Settings();
        const int key = GameSaver::FileEncryptionKey();
        // ReadJson takes no key argument, so the key is set on the saver beforehand; the local
        // copy serves the error message.
        JsonSaver::EncryptionKey(key);
        // Read without the saver: showing a save must never create or replace one.
        JsonSaver::LoadResult<GameSaveData> result;
        try {
            result = JsonSaver::ReadJson<GameSaveData>(settings.SavesFullDirectory(), settings.SaveName());
        } catch (const std::runtime_error& error) {  // the file system's, or no data directory at all
            Fail(error.what());
        }
        // The failing states end in Fail, so only Loaded reaches the code below, which
        // dereferences the record.
        switch (result.state) {
            case JsonSaver::FileState::Missing: Fail("no save file at " + settings.SavePath());
            case JsonSaver::FileState::Empty: Fail("the save file " + settings.SavePath() + " is empty");
            case JsonSaver::FileState::Unreadable: Fail(result.reason);
            case JsonSaver::FileState::Unparsable:
                Fail("the save file " + settings.SavePath() +
                     " does not read as a save record with the key " + std::to_string(key));
            case JsonSaver::FileState::Loaded: break;
        }
        // The record is written compactly and parsed again just to indent it by two spaces.
        // ordered_json keeps the writer's field order, where the plain json type would sort the
        // names.
        const std::string compact = Quillfen::GameSaver::JsonRecordWriter::Write(*result.value);
        std::cout << nlohmann::ordered_json::parse(compact).dump(2) << '\n';
    });
}

void AddSaveCommand(CLI::App& app) {
    auto* save = app.add_subcommand("save", "Read and write save files");
    save->require_subcommand(1);
    AddKeyedFileCommand(*save, "decode",
                        "Print a save file's text, unscrambled with the key; exit 1 when it is not JSON",
                        "A save or profile file", &Decode);
    AddKeyedFileCommand(*save, "encode",
                        "Print the bytes a save file holds for the JSON text of FILE written with the key",
                        "A JSON text file", &Encode);
    AddShow(*save);
}

}  // namespace

static Halvornctl::CommandRegistration registerSaveCommand(&AddSaveCommand);

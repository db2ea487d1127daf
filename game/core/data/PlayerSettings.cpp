/*
 * Loads the player's choices from a JSON file, saves them and hands them to the mixer, the haptics
 * and the number format. Read starts from a default-constructed object and overwrites just the
 * values that pass their check, so one bad entry costs only itself. ToJson writes the same five
 * keys that Read looks up, so a key has to be renamed in both. Reading and writing change nothing
 * the player hears or sees; that takes a call to Apply.
 */
#include "game/core/data/PlayerSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Haptics.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::Data {

namespace {

// A settings file is a handful of values; anything larger is not one.
constexpr std::size_t kLargestFile = 64 * 1024;

void Warn(const std::string& path, const std::string& what) {
    Engine::Log::Warning("settings " + path + ": " + what);
}

// Leaves `value` as the caller set it when the key is missing or unusable. A stored 1.7 becomes
// 1.0 and -0.2 becomes 0.0, each with a warning.
void ReadVolume(const nlohmann::json& document, const char* key, float& value, const std::string& path) {
    const auto it = document.find(key);
    if (it == document.end()) return;
    // The type test has to come first: get<double>() throws on a string, and Read calls this
    // outside its try block.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Warn(path, std::string(key) + " is not a number; the default is used");
        return;
    }
    const double read = it->get<double>();
    value = static_cast<float>(std::clamp(read, 0.0, 1.0));
    if (read < 0.0 || read > 1.0) Warn(path, std::string(key) + " is outside 0 to 1; brought into range");
}

// Accepts JSON booleans only: a stored 1 is refused with a warning, not taken as true.
void ReadSwitch(const nlohmann::json& document, const char* key, bool& value, const std::string& path) {
    const auto it = document.find(key);
    if (it == document.end()) return;
    if (!it->is_boolean()) {
        Warn(path, std::string(key) + " is not true or false; the default is used");
        return;
    }
    value = it->get<bool>();
}

}  // namespace

std::string PlayerSettings::DefaultPath() {
    try {
        return Engine::FileSystem::Join(Engine::Application::persistentDataPath(), "settings.json");
    } catch (const Engine::Application::NoDataDirectory&) {
        // Read and Write both return at once on an empty path, so callers can pass this result on
        // unchecked.
        return {};
    }
}

PlayerSettings PlayerSettings::Read(const std::string& path) {
    PlayerSettings settings;
    if (path.empty() || !Engine::FileSystem::FileExists(path)) return settings;
    nlohmann::json document;
    try {
        // Whether the read or the parse throws, the handler below turns it into a warning and the
        // defaults.
        document = nlohmann::json::parse(Engine::FileSystem::ReadAllBytes(path, kLargestFile));
    } catch (const std::exception& e) {
        Warn(path, std::string("cannot be read, so the defaults are used (") + e.what() + ")");
        return settings;
    }
    // Valid JSON may still be an array or a number. find() on those just returns end(), so without
    // this test such a file would give the defaults with no warning.
    if (!document.is_object()) {
        Warn(path, "is not a set of settings, so the defaults are used");
        return settings;
    }
    ReadVolume(document, "musicVolume", settings.musicVolume, path);
    ReadVolume(document, "effectsVolume", settings.effectsVolume, path);
    ReadSwitch(document, "muted", settings.muted, path);
    ReadSwitch(document, "vibration", settings.vibration, path);
    const auto notation = document.find("notation");
    if (notation != document.end()) {
        // Comparing a JSON value of another type with a string is simply false, so a number or
        // null ends in the warning without a type test.
        if (*notation == "scientific" || *notation == "letters")
            settings.scientificNotation = *notation == "scientific";
        else
            Warn(path, "notation is neither \"letters\" nor \"scientific\"; the default is used");
    }
    return settings;
}

std::string PlayerSettings::ToJson() const {
    // The ordered type keeps the keys in this order, where the plain one would sort them. A float
    // is widened to double, so 0.6f is written as 0.6000000238418579 and reads back as the same
    // float.
    nlohmann::ordered_json document{{"musicVolume", musicVolume},
                                    {"effectsVolume", effectsVolume},
                                    {"muted", muted},
                                    {"vibration", vibration},
                                    {"notation", scientificNotation ? "scientific" : "letters"}};
    return document.dump(2) + "\n";
}

void PlayerSettings::Write(const std::string& path) const {
    if (path.empty()) return;
    try {
        Engine::FileSystem::WriteAllBytesAtomic(path, ToJson());
    } catch (const std::exception& e) {
        Warn(path,
             std::string("cannot be written; the choices last until the game closes (") + e.what() + ")");
    }
}

// The volumes are passed on unchanged even when muted, so muting does not lose the chosen levels.
void PlayerSettings::Apply() const {
    Engine::Mixer& mixer = Engine::Audio::mixer();
    mixer.volume(Engine::AudioBus::Music, musicVolume);
    mixer.volume(Engine::AudioBus::Effects, effectsVolume);
    mixer.muted(muted);
    Engine::Haptics::enabled(vibration);
    Tools::TextFormatter::notation(scientificNotation ? Tools::TextFormatter::Notation::Scientific
                                                      : Tools::TextFormatter::Notation::Letters);
}

}  // namespace Halvorn::Core::Data

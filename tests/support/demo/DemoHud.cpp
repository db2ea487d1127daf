/*
 * Keeps a coin count on screen and, when a file path is set, across runs. Start reads the stored
 * count over the one from content, Upgrade adds to it and writes it back, and Update redraws label
 * and bar each call. The path is shared by all instances, so it must be set before Start runs.
 */
#include "tests/support/demo/DemoHud.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/assets/FileSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"
#include "tests/support/demo/DemoReport.h"

namespace Demo {

namespace {

std::string& CoinsFile() {
    static std::string file;
    return file;
}

}  // namespace

void DemoHud::coinsFile(std::string path) {
    CoinsFile() = std::move(path);
}

void DemoHud::Start() {
    const std::string& file = CoinsFile();
    if (file.empty() || !Engine::FileSystem::FileExists(file)) return;
    // A file that holds no count (cut short, edited by hand) leaves the starting coins.
    const std::string text = Engine::FileSystem::ReadAllBytes(file);
    int coins = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), coins);
    // The whole text must be one non-negative int: "12x", a trailing newline, an empty file or an
    // overflowing number all fail, and _coins stays untouched.
    if (error != std::errc() || end != text.data() + text.size() || coins < 0) {
        Engine::Log::Warning("the coins in " + file + " do not read as a count; starting from " +
                             std::to_string(_coins));
        return;
    }
    _coins = coins;
    Report(fmt::format("coins {} kept from an earlier run", _coins));
}

void DemoHud::Upgrade() {
    _coins += 250;
    Report(fmt::format("t={:.2f}s  upgrade bought: coins {}", Engine::Time::time(), _coins));
    const std::string& file = CoinsFile();
    if (file.empty()) return;
    try {
        const auto slash = file.rfind('/');
        // A bare file name or one directly under "/" has no directory to create.
        if (slash != std::string::npos && slash > 0)
            Engine::FileSystem::CreateDirectory(file.substr(0, slash));
        Engine::FileSystem::WriteAllBytesAtomic(file, std::to_string(_coins));
    } catch (const Engine::FileSystemError& e) {
        // The purchase stands in memory even when the write fails.
        Engine::Log::Warning(std::string("the coins are not kept: ") + e.what());
    }
}

void DemoHud::Update() {
    // The bar fills over four seconds, then starts again from the other end.
    float phase = std::fmod(Engine::Time::time() / 4.0f, 2.0f);
    // At 3 s phase is 0.75: origin 0, amount 0.75. At 5 s it is 1.25: origin 1, amount 0.75, now
    // shrinking until 8 s.
    _bar->fillOrigin(phase < 1.0f ? 0 : 1);
    _bar->fillAmount(phase < 1.0f ? phase : 2.0f - phase);
    _coinsLabel->text(fmt::format("<sprite name=Coin>{}", _coins));
}

void DemoHud::Fields(Engine::FieldVisitor& v) {
    v("_coinsLabel", _coinsLabel);
    v("_bar", _bar);
    v("_coins", _coins, Engine::AtLeast(0));
}

void DemoHud::Methods(Engine::MethodList& m) {
    m("Upgrade", &DemoHud::Upgrade);
}

HALVORN_COMPONENT(DemoHud);

}  // namespace Demo

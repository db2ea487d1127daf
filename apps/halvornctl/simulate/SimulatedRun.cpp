#include "apps/halvornctl/simulate/SimulatedRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "GameSaverRuntime/GameSaverBase.h"
#include "GameSaverRuntime/JsonSaver.h"
#include "apps/halvornctl/simulate/GameView.h"
#include "apps/halvornctl/simulate/PlayerClock.h"
#include "apps/halvornctl/simulate/PlayerHands.h"
#include "apps/halvornctl/simulate/Policy.h"
#include "apps/halvornctl/simulate/PurchaseWatch.h"
#include "apps/halvornctl/simulate/RunRecorder.h"
#include "apps/halvornctl/simulate/SimulationPlatform.h"
#include "apps/halvornctl/simulate/UnheardOutput.h"
#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/EngineState.h"
#include "engine/platform/Platform.h"
#include "game/analytics/AnalyticsService.h"
#include "game/analytics/IAnalyticsService.h"
#include "game/core/data/MinionSpawnerDatabase.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/play/GameSnapshot.h"

namespace Simulate {

namespace {

// Where the saves live inside the memory tree.
constexpr const char* kData = "data";

// A simulated player's events go nowhere: they are no player's, and must not reach the disk.
class NoAnalytics final : public Halvorn::Analytics::SDK::IAnalyticsService {
public:
    void Initialize() override {}
    void SendCustomEvent(const std::string&, float) override {}
};

void WriteDiskFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw SimulationError("cannot write " + path.string());
}

}  // namespace

SimulatedRun::SimulatedRun(RunSettings settings) : _settings(std::move(settings)) {}

SimulatedRun::~SimulatedRun() {
    if (!_platform) return;
    // The next run in this process starts as a fresh process would: the engine's state, and the
    // record the saver keeps in memory, which would otherwise carry this run's progress into it.
    Engine::EngineState::Reset();
    Halvorn::Core::Data::Saves::GameSaver::Reset();
    Quillfen::GameSaver::GameSaverBase::Reset();
    PlayerClock::Reset();
}

void SimulatedRun::Start() {
    // The tree is read from the disk; what the game reads of it later, on first use (fonts,
    // sprites), it finds in the memory copy at the same path.
    const std::string& root = _settings.content;
    Engine::Application::contentPath(root);
    if (const auto errors = Engine::Content::Load(root); !errors.empty())
        throw SimulationError(root + " has errors: " + errors.front().ToString());
    const int scene = Engine::SceneManager::IndexOf("Game");
    if (scene < 0) throw SimulationError(root + " has no scene named Game");
    // The game's own news (levels started, missions loaded) would bury the progress; its warnings
    // and errors still show.
    Engine::Log::SetSink([](Engine::LogLevel level, std::string_view message) {
        if (level != Engine::LogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    });
    Halvorn::Analytics::SDK::AnalyticsService::Use(std::make_unique<NoAnalytics>());
    _memory = std::make_unique<Engine::MemoryFileStore>();
    Engine::FileSystem::CopyTree(Engine::FileSystem::disk(), root, *_memory, root);
    _memory->CreateDirectories(kData);
    Engine::FileSystem::Use(*_memory);
    Engine::Application::persistentDataPath(kData);

    const auto& saverSettings = Quillfen::GameSaver::GameSaverBase::Settings();
    if (!_settings.save.empty()) {
        Engine::FileSystem::CreateDirectory(saverSettings.SavesFullDirectory());
        Engine::FileSystem::WriteAllBytes(saverSettings.SavePath(), _settings.save);
        Halvorn::Core::Data::Saves::GameSaver::Save();
        if (Engine::FileSystem::DirectoryExists(
                Engine::FileSystem::Join(saverSettings.SavesFullDirectory(),
                                         Quillfen::GameSaver::JsonSaver::unreadableFilesDirectory)))
            throw SimulationError("the save does not read as a save of this game");
    }

    const auto* spawners =
        Engine::Resources::LoadAsset<Halvorn::Core::Data::MinionSpawnerDatabase>("Minion Spawner Database");
    _recorder = std::make_unique<RunRecorder>(
        _settings.sampleSeconds, spawners ? static_cast<int>(spawners->levels.size()) : 0, _settings.seed);
    _policy = Policy::Make(_settings.policy, _settings.player);
    if (!_policy) throw SimulationError("no player named " + _settings.policy);
    // The game's calendar runs on the player's clock, from a fixed day: time away is what the run
    // plays, and the same run pays the same, whenever it is run.
    PlayerClock::Reset();
    Engine::WallClock::Set([] {
        constexpr long long kFirstDay = 1767225600;  // 2026-01-01 00:00 UTC
        return kFirstDay + static_cast<long long>(PlayerClock::Now());
    });
    _platform = std::make_unique<SimulationPlatform>(_settings.seed);
    _audio = std::make_unique<UnheardOutput>();
    Engine::Audio::output(_audio.get());
    Engine::Audio::Start();
    _hands = std::make_unique<PlayerHands>(*_platform);
    _watch = std::make_unique<PurchaseWatch>();
    Engine::SceneManager::LoadSceneNow(scene);
    Engine::RunFrame(*_platform);  // the scene starts
    _texts.Follow();
}

double SimulatedRun::now() const { return PlayerClock::Now(); }

void SimulatedRun::PlayUntil(double seconds) {
    while (now() < seconds) {
        if (const auto view = Look()) {
            _platform->inTutorial(!view->tutorialCompleted);
            _policy->Act(*view, _recorder->recentIncome(), *_hands);
            // Away past the end of the run is away until its end: the run stops there.
            if (const double away = std::min(_policy->SecondsAway(*view), _settings.seconds - now());
                away > 0.0)
                PutAway(away);
        }
        // Samples fall on whole multiples of the sample length, each from the latest view.
        for (double at; (at = static_cast<double>(_samples) * _settings.sampleSeconds) <= now() &&
                        at < _settings.seconds;
             ++_samples)
            _recorder->Sample(at);
        const double until = std::min(now() + decisionSeconds, seconds);
        while (now() < until) {
            Engine::RunFrame(*_platform);
            _texts.Follow();
        }
    }
}

void SimulatedRun::PutAway(double seconds) {
    Look();  // the last touches are written down before the player goes
    const double leftAt = now();
    const long long calendarLeft = Engine::WallClock::Now();
    Engine::Runtime::SendApplicationFocus(false);
    PlayerClock::PassAway(seconds);
    const long long calendarAway = Engine::WallClock::Now() - calendarLeft;
    Engine::Runtime::SendApplicationFocus(true);
    const auto* game = Play::GameSnapshot::FindGame();
    _recorder->Away(
        leftAt, seconds, calendarAway,
        game ? Play::GameSnapshot::Take(*game, "")["hud"]["welcomeBackText"].get<std::string>() : "");
}

std::optional<GameView> SimulatedRun::Look() {
    auto view = GameView::Read(now());
    if (!view) return view;
    if (auto* game = Play::GameSnapshot::FindGame()) _watch->Follow(*game);
    _recorder->Observe(*view, _hands->Take(), _watch->Take());
    return view;
}

RunResult SimulatedRun::Finish(const std::string& directory) {
    Look();
    _recorder->Sample(_settings.seconds);
    _recorder->Finish(_settings.seconds);
    Engine::Runtime::SendApplicationQuit();
    Engine::FileSystem::UseDisk();
    std::filesystem::create_directories(directory);
    WriteDiskFile(std::filesystem::path(directory) / "timeline.csv", _recorder->timeline());
    WriteDiskFile(std::filesystem::path(directory) / "events.csv", _recorder->events());
    if (_settings.exportScript)
        WriteDiskFile(std::filesystem::path(directory) / "script.json", _recorder->script().dump(1) + "\n");
    Engine::FileSystem::Use(*_memory);
    return _recorder->result();
}

RunResult SimulatedRun::Play(const std::string& directory, const std::function<void(double)>& progress) {
    Start();
    // The strict comparison leaves the last stretch to the call below, so the end is reported
    // once: a 150-second run reports after 60, 120 and 150, a 120-second run after 60 and 120.
    for (double minute = 60.0; minute < _settings.seconds; minute += 60.0) {
        PlayUntil(minute);
        progress(now());
    }
    PlayUntil(_settings.seconds);
    progress(_settings.seconds);
    return Finish(directory);
}

}  // namespace Simulate

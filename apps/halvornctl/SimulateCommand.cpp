#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "apps/halvornctl/Commands.h"
#include "apps/halvornctl/simulate/Policy.h"
#include "apps/halvornctl/simulate/ProgressBar.h"
#include "apps/halvornctl/simulate/Report.h"
#include "apps/halvornctl/simulate/RunPool.h"
#include "apps/halvornctl/simulate/Summary.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"

namespace {

struct SimulateOptions {
    std::string content;
    std::string hours = "1";
    std::string sample = "10";
    int runs = 1;
    std::uint64_t seed = 1;
    int jobs = 1;
    std::string save;
    std::string policy = "greedy";
    std::string out = "simulation";
};

// A number of seconds or hours: a whole decimal number, finite and more than zero.
double PositiveNumber(const std::string& text, const char* option, const char* unit) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || !(value > 0.0))
        throw CLI::ValidationError(option, "expected " + std::string(unit) + ", more than 0, got " + text);
    return value;
}

CLI::Validator AtLeastOne(const char* what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            long long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 100000)
                return "expected a whole number of " + std::string(what) + ", 1 to 100000, got " + text;
            return "";
        },
        "N");
}

std::string ReadSave(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw CLI::ValidationError("--save", path + " is not a file that can be read");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || bytes.str().empty()) throw CLI::ValidationError("--save", path + " cannot be read or is empty");
    return bytes.str();
}

// Every content error is listed before any run starts, as the game itself would refuse the tree.
void CheckContent(const std::string& root) {
    const Engine::ContentErrors errors = Engine::Content::Load(root);
    Engine::Content::Unload();
    if (errors.empty()) return;
    for (const Engine::ContentError& e : errors) std::cerr << e.ToString() << "\n";
    std::cerr << "halvornctl simulate: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in "
              << root << "; nothing was simulated\n";
    throw CLI::RuntimeError(1);
}

// The command that gives the same results: what does not change them (--jobs, --out) is left out.
std::string Reproduction(const SimulateOptions& o) {
    std::string command = "halvornctl simulate --policy " + o.policy + " --hours " + o.hours + " --runs " +
                          std::to_string(o.runs) + " --seed " + std::to_string(o.seed) + " --sample " + o.sample;
    if (!o.content.empty()) command += " --content " + o.content;
    if (!o.save.empty()) command += " --save " + o.save;
    return command;
}

void Simulate(const SimulateOptions& o) {
    Simulate::RunSettings settings;
    settings.content = o.content.empty() ? Engine::Application::contentPath() : o.content;
    settings.seconds = PositiveNumber(o.hours, "--hours", "hours of play") * 3600.0;
    settings.sampleSeconds = PositiveNumber(o.sample, "--sample", "seconds between timeline rows");
    settings.policy = o.policy;
    if (!o.save.empty()) settings.save = ReadSave(o.save);
    CheckContent(settings.content);

    std::error_code error;
    std::filesystem::create_directories(o.out, error);
    if (error || !std::filesystem::is_directory(o.out))
        throw CLI::ValidationError("--out", "cannot make the directory " + o.out);
    std::vector<std::uint64_t> seeds;
    for (int i = 0; i < o.runs; ++i) seeds.push_back(o.seed + static_cast<std::uint64_t>(i));

    Simulate::ProgressBar progress(o.runs, settings.seconds, stderr);
    const auto outcomes = Simulate::RunPool::PlayAll(settings, seeds, o.out, o.jobs, progress, stdout);
    std::vector<Simulate::RunResult> results;
    bool failed = false;
    for (const auto& outcome : outcomes) {
        if (!outcome.error.empty()) {
            std::cerr << "halvornctl simulate: the run with seed " << outcome.seed << " failed: " << outcome.error
                      << "\n";
            failed = true;
        }
        results.push_back(outcome.result);
    }
    if (failed) throw CLI::RuntimeError(1);

    const auto summary =
        Simulate::Summary::Of(results, {o.policy, settings.seconds / 3600.0, settings.sampleSeconds});
    std::ofstream(std::filesystem::path(o.out) / "summary.json") << summary.dump(2) << "\n";
    std::ofstream(std::filesystem::path(o.out) / "report.html")
        << Simulate::Report::Html(summary, results, Reproduction(o));
    double played = 0.0, wall = 0.0;
    for (const auto& outcome : outcomes) played += outcome.result.seconds, wall += outcome.wallSeconds;
    std::cout << "wrote " << o.out << "/summary.json and " << o.out << "/report.html; "
              << static_cast<long long>(std::lround(wall > 0.0 ? played / wall : 0.0))
              << "x real time per run on one core\n";
}

void AddSimulateCommand(CLI::App& app) {
    auto o = std::make_shared<SimulateOptions>();
    CLI::App* command = app.add_subcommand(
        "simulate",
        "Play the real game headless, faster than real time, as a kind of player, and report what they live "
        "through: timeline.csv and events.csv per run, summary.json and report.html across runs");
    command->add_option("--content", o->content, "content tree to play (default: the shipped content)")
        ->check(CLI::ExistingDirectory);
    command->add_option("--hours", o->hours, "hours of play per run (default 1)")->type_name("HOURS");
    command->add_option("--runs", o->runs, "number of runs, with seeds S, S+1, ... (default 1)")
        ->check(AtLeastOne("runs"));
    command->add_option("--seed", o->seed, "seed of the first run (default 1)")->type_name("S");
    command->add_option("--jobs", o->jobs, "runs played at once, each in a process of its own (default 1)")
        ->check(AtLeastOne("jobs"));
    command->add_option("--save", o->save, "start every run from this save file (default: a fresh record)")
        ->type_name("FILE");
    std::string policies;
    for (const auto& name : Simulate::Policy::names()) policies += (policies.empty() ? "" : ", ") + name;
    command->add_option("--policy", o->policy, "the player: " + policies + " (default greedy)")
        ->check(CLI::IsMember(Simulate::Policy::names()));
    command->add_option("--sample", o->sample, "seconds between timeline rows (default 10)")->type_name("SECONDS");
    command->add_option("--out", o->out, "directory for the results (default ./simulation)")->type_name("DIR");
    command->callback([o] { Simulate(*o); });
}

}  // namespace

static Halvornctl::CommandRegistration registration(&AddSimulateCommand);

/*
 * Adds the `simulate` command, which plays seeded runs of the game and reports on them, and its
 * `merge` subcommand, which joins outputs written earlier. Simulate turns option texts into run
 * settings, hands the seeds to the run pool and collects one result per seed; Merge gets its
 * results from the output directories instead. Both finish in WriteOutputs, which finds problems,
 * writes the summary and report and decides whether the command fails. Options, save file,
 * baseline and content are all checked before the output directory is made or a run starts.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "GameSaverRuntime/JsonSaver.h"
#include "apps/halvornctl/Commands.h"
#include "apps/halvornctl/simulate/ContentFingerprint.h"
#include "apps/halvornctl/simulate/Detectors.h"
#include "apps/halvornctl/simulate/Policy.h"
#include "apps/halvornctl/simulate/ProgressBar.h"
#include "apps/halvornctl/simulate/Report.h"
#include "apps/halvornctl/simulate/RunPool.h"
#include "apps/halvornctl/simulate/SimulationOutput.h"
#include "apps/halvornctl/simulate/Summary.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"

namespace {

// Numbers that may have a fraction, and the seed, stay as text: they are parsed with messages of
// their own, and Reproduction can repeat them as typed, so an `--hours 0.1` stays 0.1 and does not
// become 0.100000.
struct SimulateOptions {
    std::string content;
    std::string hours = "1";
    std::string sample = "10";
    int runs = 1;
    std::string seed = "1";
    int jobs = 1;
    std::string save;
    std::string policy = "greedy";
    std::string every;  // the checkin player's visits, minutes
    std::string stay;
    std::string out = "simulation";
    std::string stall = "30";
    bool check = false;
    bool noRebirth = false;
    std::string baseline;
    std::string exportScript;
};

// A run plays at most this long, and writes at most this many timeline rows: beyond either it
// would run for days or fill the memory.
constexpr double kMostHours = 1000.0;
constexpr double kMostTimelineRows = 1000000.0;

struct MergeOptions {
    std::string out;
    std::vector<std::string> shards;
    bool check = false;
};

// A seed: a whole number from 0 up, as the runs are numbered; a sign is refused rather than wrapped.
std::uint64_t Seed(const std::string& text) {
    std::uint64_t value = 0;
    // from_chars skips no spaces and takes no sign for an unsigned type, so "-1" and "+1" both
    // fail. The end test refuses "12x", and a number beyond 64 bits comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw CLI::ValidationError("--seed", "expected a whole number from 0 up, got " + text);
    return value;
}

// A number of seconds or hours: a whole decimal number, finite and more than zero.
double PositiveNumber(const std::string& text, const char* option, const char* unit) {
    double value = 0.0;
    // from_chars ignores the locale, so the decimal mark is a point everywhere. It also accepts
    // "inf" and "nan", which is why finiteness is tested separately.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || !(value > 0.0))
        throw CLI::ValidationError(option, "expected " + std::string(unit) + ", more than 0, got " + text);
    return value;
}

// The validator sees the text before CLI11 converts it, and an empty return means accepted. Its
// upper bound keeps counts well inside an int, and its lower one lets Simulate compute runs - 1
// without going negative. `what` is captured as a bare pointer, so callers must pass a string that
// outlives the parser, such as a literal.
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
    // The error_code overloads turn a missing or unreachable path into a message about --save,
    // where the others would throw a filesystem exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw CLI::ValidationError("--save", path + " is not a file that can be read");
    // Told before reading: a file far too large is refused without taking its size in memory.
    if (const auto size = std::filesystem::file_size(path, error);
        !error && size > Quillfen::GameSaver::JsonSaver::maxFileBytes)
        throw CLI::ValidationError(
            "--save", path + " holds " + std::to_string(size) + " bytes; a save file holds at most " +
                          std::to_string(Quillfen::GameSaver::JsonSaver::maxFileBytes));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Inserting an empty file marks `bytes` as failed but not `in`, so emptiness is tested on the
    // collected text.
    bytes << in.rdbuf();
    if (!in || bytes.str().empty()) throw CLI::ValidationError("--save", path + " cannot be read or is empty");
    return bytes.str();
}

// Every content error is listed before any run starts, as the game itself would refuse the tree.
void CheckContent(const std::string& root) {
    // The tree is loaded just for its error list and unloaded at once; the list is a value and
    // outlives it.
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
                          std::to_string(o.runs) + " --seed " + o.seed + " --sample " + o.sample;
    if (!o.content.empty()) command += " --content " + o.content;
    if (!o.save.empty()) command += " --save " + o.save;
    if (o.noRebirth) command += " --no-rebirth";
    if (o.policy == "checkin") command += " --every " + o.every + " --stay " + o.stay;
    if (o.stall != "30") command += " --stall " + o.stall;
    return command;
}

// summary.json and report.html from the runs' figures, the findings on the terminal; with `check`,
// any finding fails the command once everything is written. The same for one machine's runs and
// for the shards of a sweep merged, so both give the same figures.
void WriteOutputs(const std::string& out, const std::vector<Simulate::RunResult>& results,
                  const Simulate::Summary::About& about, const Simulate::Detectors::Limits& limits,
                  const std::string& fingerprint, const std::string& command,
                  const Simulate::SimulationOutput* baseline, bool check) {
    // The fingerprint and the detectors' results must be in the summary before the report is
    // built, because Html receives that same summary object.
    const auto findings = Simulate::Detectors::Find(results, limits);
    auto summary = Simulate::Summary::Of(results, about);
    summary["contentFingerprint"] = fingerprint;
    summary["detectors"] = Simulate::Detectors::ToJson(findings, results, limits);
    std::ofstream(std::filesystem::path(out) / "summary.json") << summary.dump(2) << "\n";
    std::ofstream(std::filesystem::path(out) / "report.html")
        << Simulate::Report::Html(summary, results, command, baseline);
    // Refused taps are totalled over all runs for the terminal line alone; the --check decision
    // below looks at the findings, not at this count.
    int refused = 0;
    for (const auto& r : results) refused += r.refusedTaps;
    std::cout << findings.size() << (findings.size() == 1 ? " finding" : " findings") << "; " << refused
              << (refused == 1 ? " refused tap" : " refused taps") << " (nothing charged)\n";
    for (const auto& f : findings) std::cout << "  " << f.text << "\n";
    if (check && !findings.empty()) {
        std::cerr << "halvornctl simulate --check: " << findings.size()
                  << (findings.size() == 1 ? " finding" : " findings") << "\n";
        throw CLI::RuntimeError(1);
    }
}

// A directory that already exists is accepted, so results can be written into an earlier output
// directory. The second test refuses a path that turns out not to be a directory.
void MakeDirectory(const std::string& directory, const char* option) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory))
        throw CLI::ValidationError(option, "cannot make the directory " + directory);
}

// An output that cannot be read is reported as a bad value of `what`, the option or argument that
// named the directory, just like any other command line mistake.
Simulate::SimulationOutput ReadOutput(const std::string& directory, const char* what) {
    try {
        return Simulate::SimulationOutput::Read(directory);
    } catch (const Simulate::SimulationError& e) {
        throw CLI::ValidationError(what, e.what());
    }
}

// Checks that involve more than one option are made here, since a CLI11 validator sees the text of
// a single one.
void Simulate(const SimulateOptions& o) {
    Simulate::RunSettings settings;
    settings.content = o.content.empty() ? Engine::Application::contentPath() : o.content;
    const double hours = PositiveNumber(o.hours, "--hours", "hours of play");
    if (hours > kMostHours)
        throw CLI::ValidationError("--hours", o.hours + " hours is more than a run plays: at most " +
                                                  std::to_string(static_cast<int>(kMostHours)));
    settings.seconds = hours * 3600.0;
    settings.sampleSeconds = PositiveNumber(o.sample, "--sample", "seconds between timeline rows");
    // Rows are run length over sample interval. 1000 hours every 10 seconds make 3600000 / 10 =
    // 360000 rows, which fits; every second they make 3600000, which is refused with the advice to
    // take 3600000 / 1000000 = 3.6 seconds or more.
    if (settings.seconds / settings.sampleSeconds > kMostTimelineRows)
        throw CLI::ValidationError(
            "--sample",
            fmt::format("--sample {} gives {:.0f} timeline rows per run, and at most {:.0f} fit: take {:g} "
                        "seconds or more",
                        o.sample, settings.seconds / settings.sampleSeconds, kMostTimelineRows,
                        settings.seconds / kMostTimelineRows));
    settings.policy = o.policy;
    settings.player.takesRebirths = !o.noRebirth;
    // Visit times given with another policy are refused, not dropped, so nobody reads the results
    // as if they had applied.
    if ((!o.every.empty() || !o.stay.empty()) && o.policy != "checkin")
        throw CLI::ValidationError("--every",
                                   "--every and --stay are the checkin player's, not " + o.policy + "'s");
    if (o.policy == "checkin") {
        if (o.every.empty() || o.stay.empty())
            throw CLI::ValidationError("--policy", "the checkin player needs --every MIN and --stay MIN");
        settings.player.everySeconds = PositiveNumber(o.every, "--every", "minutes") * 60.0;
        settings.player.staySeconds = PositiveNumber(o.stay, "--stay", "minutes") * 60.0;
        // Equal lengths are refused too: 30 minutes every 30 minutes leaves no time away between
        // visits.
        if (!(settings.player.staySeconds < settings.player.everySeconds))
            throw CLI::ValidationError("--stay",
                                       "a visit of " + o.stay + " minutes every " + o.every +
                                           " minutes never leaves the game: --stay is less than --every");
    }
    // The settings get the file's bytes and not its path, read once before any run starts.
    if (!o.save.empty()) settings.save = ReadSave(o.save);
    const std::uint64_t firstSeed = Seed(o.seed);
    // The last seed is firstSeed + runs - 1. Subtracting from the limit avoids computing a sum
    // that could wrap: with 3 runs, the highest first seed allowed is the largest value less 2.
    if (firstSeed > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(o.runs - 1))
        throw CLI::ValidationError("--seed", "the seeds of " + std::to_string(o.runs) + " runs from " +
                                                 o.seed + " go past the largest seed");
    Simulate::Detectors::Limits limits;
    limits.stallSeconds = PositiveNumber(o.stall, "--stall", "minutes") * 60.0;
    // Read before the runs, so a wrong --baseline path fails at once and not after all the play is
    // done.
    std::optional<Simulate::SimulationOutput> baseline;
    if (!o.baseline.empty()) baseline = ReadOutput(o.baseline, "--baseline");
    settings.exportScript = !o.exportScript.empty();
    // This comes before MakeDirectory, so a refused content tree leaves no new output directory
    // behind.
    CheckContent(settings.content);

    MakeDirectory(o.out, "--out");
    std::vector<std::uint64_t> seeds;
    for (int i = 0; i < o.runs; ++i) seeds.push_back(firstSeed + static_cast<std::uint64_t>(i));

    // Progress is given standard error, which keeps it out of a redirected standard output.
    Simulate::ProgressBar progress(o.runs, settings.seconds, stderr);
    const auto outcomes = Simulate::RunPool::PlayAll(settings, seeds, o.out, o.jobs, progress, stdout);
    std::vector<Simulate::RunResult> results;
    bool failed = false;
    // The loop goes through all outcomes before the command fails, so one attempt names each seed
    // that went wrong. A failed run's result is pushed too, but the throw after the loop keeps it
    // out of the summary.
    for (const auto& outcome : outcomes) {
        if (!outcome.error.empty()) {
            std::cerr << "halvornctl simulate: the run with seed " << outcome.seed << " failed: " << outcome.error
                      << "\n";
            failed = true;
        }
        results.push_back(outcome.result);
    }
    if (failed) throw CLI::RuntimeError(1);
    if (settings.exportScript) {
        std::error_code error;
        // Only the first seed's script is exported, from the directory the pool uses for that run.
        // A file already at the target is replaced.
        std::filesystem::copy_file(
            std::filesystem::path(Simulate::RunPool::RunDirectory(o.out, firstSeed)) / "script.json", o.exportScript,
            std::filesystem::copy_options::overwrite_existing, error);
        if (error) throw CLI::ValidationError("--export-script", "cannot write " + o.exportScript + ": " + error.message());
        std::cout << "wrote the run with seed " << firstSeed << " as a script: " << o.exportScript << "\n";
    }

    // The speed is total game time over total wall time, so slower runs weigh more than in an
    // average of ratios: two runs of 3600 seconds taking 36 and 60 give 7200 / 96 = 75. Wall times
    // are added even when runs overlap, so --jobs does not multiply the figure. A total of zero
    // prints 0 and avoids the division.
    double played = 0.0, wall = 0.0;
    for (const auto& outcome : outcomes) played += outcome.result.seconds, wall += outcome.wallSeconds;
    std::cout << "wrote " << o.out << "/summary.json and " << o.out << "/report.html; "
              << static_cast<long long>(std::lround(wall > 0.0 ? played / wall : 0.0))
              << "x real time per run on one core\n";
    // The length goes into the summary in hours, converted back from the seconds the runs used. A
    // null baseline tells the report there is nothing to compare with.
    WriteOutputs(o.out, results, {o.policy, settings.seconds / 3600.0, settings.sampleSeconds}, limits,
                 Simulate::ContentFingerprint::Of(settings.content), Reproduction(o), baseline ? &*baseline : nullptr,
                 o.check);
}

// The shards' runs as one output: the same summary a single run over all their seeds would give.
void Merge(const MergeOptions& o) {
    // Every directory is read before the merge begins, so one unreadable shard stops the command
    // before it makes or writes anything.
    std::vector<Simulate::SimulationOutput> shards;
    for (const std::string& directory : o.shards) shards.push_back(ReadOutput(directory, "DIR"));
    std::vector<Simulate::RunResult> runs;
    try {
        runs = Simulate::SimulationOutput::Merge(shards);
    } catch (const Simulate::SimulationError& e) {
        std::cerr << "halvornctl simulate merge: " << e.what() << "\n";
        throw CLI::RuntimeError(1);
    }
    // DIR is a required argument, so there is at least one shard. The first one's summary speaks
    // for all: policy, hours, sample interval, stall limit and fingerprint are taken from it.
    const auto& first = shards.front().summary;
    Simulate::Detectors::Limits limits;
    // The findings are worked out anew over the merged runs, with the stall limit the first shard
    // recorded. A summary that lacks it leaves the detectors' default in place.
    limits.stallSeconds = first.contains("detectors") ? first["detectors"].value("stallSeconds", limits.stallSeconds)
                                                      : limits.stallSeconds;
    MakeDirectory(o.out, "OUT");
    std::string command = "halvornctl simulate merge " + o.out;
    for (const auto& directory : o.shards) command += " " + directory;
    std::cout << "merged " << runs.size() << " runs from " << shards.size() << " outputs into " << o.out << "\n";
    // `value` with a fallback lets a summary without one of these keys through as an empty text or
    // 0. No baseline is passed, as merge has no option for one.
    WriteOutputs(o.out, runs,
                 {first.value("policy", std::string()), first.value("hours", 0.0), first.value("sampleSeconds", 0.0)},
                 limits, first.value("contentFingerprint", std::string()), command, nullptr, o.check);
}

void AddSimulateCommand(CLI::App& app) {
    // Options are bound to members of this object and read after the function has returned, so the
    // callback shares its ownership; `m` below works the same way.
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
    // The help text and the IsMember check both use Policy::names(), so a policy added there
    // appears in both.
    std::string policies;
    for (const auto& name : Simulate::Policy::names()) policies += (policies.empty() ? "" : ", ") + name;
    command->add_option("--policy", o->policy, "the player: " + policies + " (default greedy)")
        ->check(CLI::IsMember(Simulate::Policy::names()));
    command->add_option("--every", o->every, "checkin: minutes from one visit to the next, by the calendar")
        ->type_name("MIN");
    command->add_option("--stay", o->stay, "checkin: minutes played at each visit, less than --every")
        ->type_name("MIN");
    command->add_flag("--no-rebirth", o->noRebirth,
                      "the player never takes a rebirth (by default it takes one as soon as one pays)");
    command->add_option("--sample", o->sample, "seconds between timeline rows (default 10)")
        ->type_name("SECONDS");
    command->add_option("--out", o->out, "directory for the results (default ./simulation)")
        ->type_name("DIR");
    command
        ->add_option("--stall", o->stall,
                     "minutes without a completed mission that count as a stall (default 30)")
        ->type_name("MIN");
    command->add_option("--baseline", o->baseline,
                        "an earlier output directory to compare with: its curves and changed figures in the report")
        ->type_name("DIR");
    command->add_option("--export-script", o->exportScript,
                        "write the first run's taps and drags as a scripted run for halvorn --headless --script")
        ->type_name("FILE");
    command->add_flag("--check", o->check,
                      "exit with status 1 when a stall, a purchase that changed nothing, a mission no run "
                      "completed or a long wait between purchases is found");
    auto m = std::make_shared<MergeOptions>();
    // The subcommand is optional: `simulate` without it is what plays the runs.
    CLI::App* merge = command->add_subcommand(
        "merge",
        "Combine the outputs of shards (other seeds, the same content and options) into one summary.json and "
        "report.html, as one run over all their seeds would have written");
    merge->add_option("OUT", m->out, "directory for the merged summary and report")->required();
    merge->add_option("DIR", m->shards, "the shards' output directories")->required()->check(CLI::ExistingDirectory);
    merge->add_flag("--check", m->check, "exit with status 1 when the merged runs have findings");
    merge->callback([m] { Merge(*m); });
    // CLI11 also calls a parent's callback when one of its subcommands was given, so without this
    // test `simulate merge` would play a default simulation as well.
    command->callback([o, merge] {
        if (!merge->parsed()) Simulate(*o);
    });
}

}  // namespace

static Halvornctl::CommandRegistration registerSimulateCommand(&AddSimulateCommand);

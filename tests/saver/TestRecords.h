/*
 * Sample save and profile records, plus a saver type over them that exposes its events to the
 * tests. Each record hands its members to a visitor under string keys, and RecordEvents turns
 * raised events into lines of text whose order a test can compare.
 */
#pragma once

#include <string>
#include <vector>

#include "GameSaverRuntime/GameSaverGeneric.h"
#include "engine/core/FieldVisitor.h"

namespace SaverTest {

struct TestSave {
    int score = 0;
    // Neither empty nor zero, like ratio below, so a default-built save can be told from a blanked
    // one.
    std::string name = "fresh";
    float ratio = 0.5f;
    std::vector<int> history;
    bool done = false;

    // A member added to the struct must be listed here too, or the visitor never sees it.
    void Fields(Engine::FieldVisitor& v) {
        v("score", score);
        v("name", name);
        v("ratio", ratio);
        v("history", history);
        v("done", done);
    }
};

struct TestProfile {
    int coins = 0;
    void Fields(Engine::FieldVisitor& v) { v("coins", coins); }
};

// A saver type that lets the tests see its storage and events.
class TestSaver : public Quillfen::GameSaver::GameSaverGeneric<TestSave, TestProfile> {
public:
    using GameSaverGeneric::OnBeforeLoadProfile;
    using GameSaverGeneric::OnBeforeLoadSave;
    using GameSaverGeneric::OnBeforeSavingProfile;
    using GameSaverGeneric::OnBeforeSavingSave;
    using GameSaverGeneric::OnLoadedProfile;
    using GameSaverGeneric::OnLoadedSave;
    using GameSaverGeneric::OnSavedProfile;
    using GameSaverGeneric::OnSavedSave;

    // Appends one line per event raised, in order: "BeforeLoadSave", "SavedProfile(name)", ...
    static void RecordEvents(std::vector<std::string>& events) {
        // The handlers keep this pointer after the function returns, so the caller's vector must
        // outlive them.
        auto* log = &events;
        OnBeforeSavingSave += [log] { log->push_back("BeforeSavingSave"); };
        OnSavedSave += [log] { log->push_back("SavedSave"); };
        OnBeforeLoadSave += [log] { log->push_back("BeforeLoadSave"); };
        OnLoadedSave += [log] { log->push_back("LoadedSave"); };
        // Profile events carry a name, so loading "a" logs "BeforeLoadProfile(a)".
        OnBeforeLoadProfile +=
            [log](const std::string& n) { log->push_back("BeforeLoadProfile(" + n + ")"); };
        OnLoadedProfile += [log](const std::string& n) { log->push_back("LoadedProfile(" + n + ")"); };
        OnBeforeSavingProfile +=
            [log](const std::string& n) { log->push_back("BeforeSavingProfile(" + n + ")"); };
        OnSavedProfile += [log](const std::string& n) { log->push_back("SavedProfile(" + n + ")"); };
    }
};

}  // namespace SaverTest

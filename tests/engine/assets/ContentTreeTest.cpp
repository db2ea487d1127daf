/*
 * Exercises the loading of a content tree: the tests write JSON files, load them, and compare the
 * templates, assets, scenes and error texts that result. ContentTree's SetUp writes a shared set
 * of files that refer to each other across folders, and single tests add to them or overwrite some
 * before loading. Load gives its errors as a list of strings, so a clean load is compared with an
 * empty list before anything is looked up. Two further fixtures change where the files live: one
 * in a memory store it sets up itself, one on the disk for symbolic links.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ContentChecks.h"
#include "engine/assets/ContentWriter.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/ContentTestTypes.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/EngineFixture.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Engine::Resources;
using Engine::Templates;

// Paths inside a template start at the root's own name: "Zombie/Gun/Muzzle" goes down two
// children, "Zombie" alone is the root. The text holds only what differs from the defaults,
// because a later test compares it with what the writer gives. A line such as "_speed": 1 would
// load, but would not be written back.
const char* const zombieTemplate = R"({
  "name": "Zombie",
  "layer": "Minion",
  "tag": "Minion",
  "components": [
    {"type": "Probe", "fields": {
      "_hp": 30,
      "_muzzle": "Zombie/Gun/Muzzle",
      "_other": "Zombie",
      "_effect": {"template": "Blood"},
      "_settings": "Main",
      "_targets": ["Zombie/Gun", "Zombie/Gun/Muzzle"]}}
  ],
  "children": [
    {"name": "Gun", "transform": {"position": [0, 1, 0.5]}, "children": [
      {"name": "Muzzle", "transform": {"position": [0, 0, 1], "rotation": [0, 90, 0], "scale": [2, 2, 2]}}
    ]}
  ]
})";

// Spawner refers to Target and Target/Child, which stand after it in the file, so its references
// can be bound only once those objects exist. Target has its Marker before its Probe, to make the
// choice by field type matter.
const char* const arenaScene = R"({
  "index": 2,
  "objects": [
    {"name": "Spawner", "components": [
      {"type": "Probe", "fields": {"_other": "Target", "_muzzle": "Target/Child", "_effect": {"template": "Zombie"}}}
    ]},
    {"name": "Target", "active": false, "components": [{"type": "Marker"}, {"type": "Probe", "enabled": false}],
     "children": [{"name": "Child"}]}
  ]
})";

class ContentTree : public ContentFixture {
protected:
    // Memory is the default store; a test that needs the disk passes Store::Disk.
    explicit ContentTree(Store store = Store::Memory) : ContentFixture(store) {}
    void SetUp() override {
        ContentFixture::SetUp();
        // The set closes on itself: Main and Other name each other, Main names Zombie and Blood,
        // and Zombie names Blood and Main. A test that takes one of these out, or gives it errors,
        // also touches the files that refer to it. README.txt is there to be passed over without
        // an error.
        WriteAll({
            {"data/ProjectSettings.json",
             R"({"type": "ProjectSettings", "fields": {"layers": [{"name": "Minion", "number": 8}], "tags": ["Minion"]}})"},
            {"templates/Zombie.json", zombieTemplate},
            {"templates/Blood.json", R"({"components": [{"type": "Marker", "fields": {"_weight": 2}}]})"},
            {"data/Main.json",
             R"({"type": "Settings", "fields": {"count": 3, "probe": "Zombie", "next": "Other",
                                   "entries": [{"name": "a", "amount": 2, "prefab": "Blood"}]}})"},
            {"data/Other.json", R"({"type": "Settings", "fields": {"next": "Main"}})"},
            {"materials/Shiny.json", R"({"type": "Settings", "fields": {"label": "shiny"}})"},
            {"scenes/Arena.json", arenaScene},
            {"README.txt", "not content"},
        });
    }
    // The result of GetComponent is dereferenced unchecked, so the object must have a Probe.
    static Probe& ProbeOf(GameObject& o) { return *o.GetComponent<Probe>(); }
};

TEST_F(ContentTree, TemplatesAreFoundByNameWithTheirReferencesInside) {
    // An ASSERT, because the lines below dereference objects that a failed load may not have made.
    ASSERT_EQ(Load(), std::vector<std::string>{});
    GameObject* zombie = Templates::Find("Zombie");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->scene(), &Templates::scene());
    // The template says "Minion"; the number 8 comes from the layers in ProjectSettings.json.
    EXPECT_EQ(zombie->layer(), 8);
    EXPECT_EQ(zombie->tag(), "Minion");
    // Gun is child 0 of Zombie and Muzzle is child 0 of Gun. The address is kept so that the
    // Probe's references can be checked for identity, not just for equal values.
    Engine::Transform& muzzle = zombie->transform().GetChild(0).GetChild(0);
    EXPECT_EQ(muzzle.localPosition(), Engine::Vector3(0, 0, 1));
    EXPECT_EQ(muzzle.localScale(), Engine::Vector3(2, 2, 2));
    // Compared by angle, since the way from degrees to a quaternion may change the last digits.
    EXPECT_LT(Engine::Rotation::Angle(muzzle.localRotation(), Engine::Rotation::Euler(0, 90, 0)), 0.01f);

    Probe& p = ProbeOf(*zombie);
    EXPECT_EQ(p._hp, 30.0f);
    EXPECT_EQ(p._speed, 1) << "a missing field keeps the constructor's value";
    EXPECT_EQ(p._muzzle.get(), &muzzle);
    EXPECT_EQ(p._other.get(), &p) << "a path to an object picks its component of the field's type";
    EXPECT_EQ(p._effect.get(), Templates::Find("Blood"));
    EXPECT_EQ(p._settings.get(), Resources::LoadAsset<Settings>("Main"));
    ASSERT_EQ(p._targets.size(), 2u);
    EXPECT_EQ(p._targets[1].get(), &muzzle.gameObject());
    // Only the root of a template is found by name. A path to a child and an unknown name both
    // give null.
    EXPECT_EQ(Templates::Find("Zombie/Gun"), nullptr);
    EXPECT_EQ(Templates::Find("Ghost"), nullptr);
}

TEST_F(ContentTree, DataAssetsByNameAndTypedAssetsByPath) {
    ASSERT_EQ(Load(), std::vector<std::string>{});
    const Settings* main = Resources::LoadAsset<Settings>("Main");
    const Settings* other = Resources::LoadAsset<Settings>("Other");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(main->count, 3);
    // The file says just "Zombie"; the field is a Ref<Probe>, so it is bound to the Probe on that
    // template's root.
    EXPECT_EQ(main->probe.get(), Templates::Find("Zombie")->GetComponent<Probe>());
    EXPECT_EQ(main->next.get(), other);
    EXPECT_EQ(other->next.get(), main) << "assets may refer to each other in a cycle";
    EXPECT_EQ(main->entries.at(0).prefab.get(), Templates::Find("Blood"));
    // Main is named by Other and by Zombie's Probe besides having its own file, yet OnLoaded ran
    // once: every reference shares the one object.
    EXPECT_EQ(main->loadedCalls, 1);

    EXPECT_EQ(Resources::LoadAsset<Settings>("Missing"), nullptr);
    EXPECT_EQ(Resources::LoadAsset<Tuning>("Main"), nullptr) << "an asset is found under its own type only";
    // Load takes the folder as part of the path, while LoadAsset takes a name below data/. The
    // case of the folder does not matter, so "Materials" and "materials" give the same pointer.
    const Settings* shiny = Resources::Load<Settings>("Materials/Shiny");
    ASSERT_NE(shiny, nullptr);
    EXPECT_EQ(shiny->label, "shiny");
    EXPECT_EQ(Resources::Load<Settings>("materials/Shiny"), shiny);
    EXPECT_EQ(Resources::Load<Settings>("Materials/Dull"), nullptr);
}

TEST_F(ContentTree, AnAssetReferenceNeverReadsAnAssetThatWasReplacedOrForgotten) {
    Settings first;
    first.count = 1;
    // No tree is loaded here: AddAsset alone puts the asset under its name and type.
    Resources::AddAsset<Settings>("Kept", first);
    const Engine::AssetRef<Settings> ref("Kept");
    // This read goes through the name to the first asset, so the replacement below meets a
    // reference that has already been used.
    ASSERT_EQ(ref->count, 1);

    // Replacing frees the asset the reference was bound to: it must follow the name, not the memory.
    Settings second;
    second.count = 2;
    Resources::AddAsset<Settings>("Kept", second);
    EXPECT_EQ(ref->count, 2);
    EXPECT_EQ(ref.get(), Resources::LoadAsset<Settings>("Kept"));

    Resources::RemoveAsset<Settings>("Kept");
    // With the asset removed, the used reference tests as empty and Value throws instead of giving
    // a null pointer.
    EXPECT_TRUE(ref.empty());
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref.Value(), Engine::MissingReferenceError);
    EXPECT_EQ(ref.name(), "Kept") << "the name stays, so writing the field back gives the same file";
}

TEST_F(ContentTree, SceneFilesAreRegisteredAndBuiltWithTheirReferences) {
    ASSERT_EQ(Load(), std::vector<std::string>{});
    // The number is the "index" in the file. The name is that of the file without its ending, so
    // scenes/Arena.json is scene 2, "Arena".
    ASSERT_TRUE(Engine::SceneManager::IsRegistered(2));
    Engine::Scene& scene = Engine::SceneManager::LoadSceneNow(2);
    EXPECT_EQ(scene.name(), "Arena");
    GameObject* spawner = scene.Find("Spawner");
    // Find reaches Target although it is inactive.
    GameObject* target = scene.Find("Target");
    ASSERT_TRUE(spawner && target);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_FALSE(ProbeOf(*target).enabled());
    EXPECT_EQ(ProbeOf(*spawner)._other.get(), &ProbeOf(*target)) << "the Probe, not the Marker before it";
    EXPECT_EQ(ProbeOf(*spawner)._muzzle.get(), &target->transform().GetChild(0));
    EXPECT_EQ(ProbeOf(*spawner)._effect.get(), Templates::Find("Zombie"));

    // LoadScene needs ProcessPendingLoad to carry it out, unlike LoadSceneNow above. The pointers
    // taken from the first build are not used after this.
    Engine::SceneManager::LoadScene("Arena");
    Engine::SceneManager::ProcessPendingLoad();
    EXPECT_NE(Engine::SceneManager::activeScene().Find("Spawner"), nullptr)
        << "loading by name builds it again";
}

TEST_F(ContentTree, CopiesOfATemplatePointIntoTheCopy) {
    ASSERT_EQ(Load(), std::vector<std::string>{});
    GameObject& zombie = *Templates::Find("Zombie");
    // The template stays in the scene that Templates keeps; the copy goes to the active one.
    GameObject& copy = Engine::Instantiate(zombie, Engine::Vector3(5, 0, 0), Engine::Rotation::identity);
    EXPECT_EQ(copy.scene(), &Engine::SceneManager::activeScene());
    Probe& p = ProbeOf(copy);
    Engine::Transform& copyMuzzle = copy.transform().GetChild(0).GetChild(0);
    // A reference to something inside the copied tree must move with it. If it were copied as it
    // stands, the copy's Probe would act on the template's Muzzle.
    EXPECT_EQ(p._muzzle.get(), &copyMuzzle);
    EXPECT_EQ(p._other.get(), &p);
    EXPECT_EQ(p._targets[0].get(), &copy.transform().GetChild(0).gameObject());
    EXPECT_EQ(p._effect.get(), Templates::Find("Blood")) << "references out of the copied tree stay";
    EXPECT_EQ(p._settings.get(), Resources::LoadAsset<Settings>("Main"));
    // Moving the references must change the copy alone, so the template's Probe still names its
    // own Muzzle.
    EXPECT_EQ(ProbeOf(zombie)._muzzle.get(), &zombie.transform().GetChild(0).GetChild(0))
        << "the template is untouched";
}

TEST_F(ContentTree, WritingWhatWasLoadedGivesTheFilesBack) {
    ASSERT_EQ(Load(), std::vector<std::string>{});
    // Compared as unordered JSON: the writer's key order is the code's, the files' is the author's.
    EXPECT_EQ(nlohmann::json::parse(Engine::ContentWriter::WriteTemplate(*Templates::Find("Zombie")).dump()),
              nlohmann::json::parse(zombieTemplate));
    // WriteScene works from live objects, so the scene has to be built first. The inactive Target
    // and its disabled Probe must come through both ways.
    Engine::SceneManager::LoadSceneNow(2);
    EXPECT_EQ(
        nlohmann::json::parse(Engine::ContentWriter::WriteScene(Engine::SceneManager::activeScene()).dump()),
        nlohmann::json::parse(arenaScene));
}

TEST_F(ContentTree, AClassNameSharedByTwoClassesIsWrittenInFull) {
    // "Twin" alone would fit A::Twin and B::Twin, so the file gives the namespaces, and the writer
    // must do the same. A class name that is unique, such as Probe, is written short, as the
    // Zombie template shows.
    Write("templates/Pair.json", R"({"components": [{"type": "ContentTest::A::Twin"}]})");
    ASSERT_EQ(Load(), std::vector<std::string>{});
    EXPECT_NE(Templates::Find("Pair")->GetComponent<A::Twin>(), nullptr);
    EXPECT_EQ(Engine::ContentWriter::WriteTemplate(*Templates::Find("Pair"))["components"][0]["type"],
              "ContentTest::A::Twin");
}

TEST_F(ContentTree, AssetsAreReadFromTheirFilesWhenNoTreeIsLoaded) {
    // Load is not called in this test. With the root set, LoadAsset finds data/Other.json by
    // itself when it is first asked for.
    Resources::contentRoot(root());
    Write("data/Main.json", R"({"type": "Settings", "fields": {"next": "Other"}})");  // no templates to name
    Write("data/Broken.json", R"({"type": "Settings", "fields": {"count": "many"}})");
    // Asking for Other brings in Main through `next`, and Main names Other again. The cycle must
    // end at the object already begun, so two steps along `next` lead back to the same pointer.
    const Settings* main = Resources::LoadAsset<Settings>("Other");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->next.get(), Resources::LoadAsset<Settings>("Main"));
    EXPECT_EQ(main->next->next.get(), main);
    EXPECT_EQ(Resources::LoadAsset<Settings>("Missing"), nullptr);

    // LoadAsset has no error list to fill, so a file it cannot use gives null and a line in the
    // log. The capture has to exist before those calls.
    Engine::LogCapture log;
    EXPECT_EQ(Resources::LoadAsset<Settings>("Broken"), nullptr);
    EXPECT_TRUE(
        log.Contains(root() + "/data/Broken.json: /fields/count: expected a whole number, got \"many\""));
    // Main was read as Settings above; asked for as Tuning, it is refused because of the "type" in
    // its file.
    EXPECT_EQ(Resources::LoadAsset<Tuning>("Main"), nullptr);
    EXPECT_TRUE(log.Contains(root() + "/data/Main.json: /type: expected \"Tuning\", got \"Settings\""));
}

TEST_F(ContentTree, StartUpStopsWithTheWholeListOfErrors) {
    Write("templates/Blood.json", R"({"components": [{"type": "Marker", "fields": {"_weight": true}}]})");
    Write("data/Other.json", R"({"type": "Settings", "fields": {"next": "Nowhere"}})");
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::Content::LoadAtStartup(root()));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "the content in " + root() + " has 2 errors; the game cannot start:");
    EXPECT_EQ(log.lines()[1].text,
              root() + "/data/Other.json: /fields/next: there is no Settings asset named \"Nowhere\"");
    EXPECT_EQ(log.lines()[2].text,
              root() + "/templates/Blood.json: /components/0/fields/_weight: expected a number, got true");

    // Both files are made valid again, and the second start succeeds: nothing of the failed one
    // stands in its way. An empty object is a complete template, as no key is required.
    Write("templates/Blood.json", R"({})");
    Write("data/Other.json", R"({"type": "Settings"})");
    EXPECT_TRUE(Engine::Content::LoadAtStartup(root()));
}

TEST_F(ContentTree, FoldersThatDifferOnlyInCaseAreOneAssetAndAnError) {
    // Capitals come before small letters in the listing ('D' is 68, 'd' is 100), so Data/Main.json
    // is met first. Its count of 9 is kept, and the 3 that SetUp wrote to data/Main.json is
    // reported as the duplicate.
    Write("Data/Main.json", R"({"type": "Settings", "fields": {"count": 9}})");
    Write("Materials/Shiny.json", R"({"type": "Settings", "fields": {"label": "dull"}})");
    EXPECT_EQ(Load(),
              (std::vector<std::string>{
                  "content/data/Main.json: names the same asset as content/Data/Main.json: the "
                  "folders of an asset path do not tell upper from lower case",
                  "content/materials/Shiny.json: names the same asset as content/Materials/Shiny.json: "
                  "the folders of an asset path do not tell upper from lower case"}));
    // The one kept is whole: the first file in the listing, read once.
    ASSERT_TRUE(Resources::LoadAsset<Settings>("Main"));
    EXPECT_EQ(Resources::LoadAsset<Settings>("Main")->count, 9);
    EXPECT_EQ(Resources::Load<Settings>("Materials/Shiny")->label, "dull");
}

// The loader walks and reads through FileSystem: a tree held in memory loads as one on disk does.
class ContentInMemory : public EngineTest::EngineFixture {
protected:
    // A member, so that it lives through the whole test body while FileSystem is using it.
    Engine::MemoryFileStore memory;
};

TEST_F(ContentInMemory, ATreeInTheMemoryStoreLoadsWithItsErrorsNamed) {
    Engine::FileSystem::Use(memory);
    // The folders come first, since a write below a missing folder fails. Parents are made along
    // with the last one.
    Engine::FileSystem::CreateDirectory("/tree/data/deeper");
    Engine::FileSystem::WriteAllBytes("/tree/data/deeper/Main.json",
                                      R"({"type": "Settings", "fields": {"count": 9}})");
    Engine::FileSystem::WriteAllBytes("/tree/data/Broken.json",
                                      R"({"type": "Settings", "fields": {"count": "many"}})");
    Engine::FileSystem::WriteAllBytes("/tree/data/notes.txt", "not content");
    std::vector<std::string> errors;
    for (const Engine::ContentError& e : Engine::Content::Load("/tree")) errors.push_back(e.ToString());
    // Broken.json is reported and notes.txt passed over, and neither keeps deeper/Main from
    // loading.
    EXPECT_EQ(errors, std::vector<std::string>{
                          R"(/tree/data/Broken.json: /fields/count: expected a whole number, got "many")"});
    // Folders below data/ are part of the asset's name.
    ASSERT_TRUE(Resources::LoadAsset<Settings>("deeper/Main"));
    EXPECT_EQ(Resources::LoadAsset<Settings>("deeper/Main")->count, 9);
    // The test called Content::Load directly, so it also unloads the tree itself.
    Engine::Content::Unload();
}

// Links are the disk's.
class ContentTreeOnDisk : public ContentTree {
protected:
    // std::filesystem makes the links below, and it works on the disk only.
    ContentTreeOnDisk() : ContentTree(Store::Disk) {}
};

TEST_F(ContentTreeOnDisk, LinksThatLoopOrLeadNowhereAreErrorsNamingThem) {
    namespace fs = std::filesystem;
    // A relative target is looked up from the link's own folder: Loop.json leads to itself, and
    // Dangling.json to a data/Gone.json that does not exist.
    fs::create_symlink("Loop.json", fs::path(root()) / "data/Loop.json");
    fs::create_symlink("Gone.json", fs::path(root()) / "data/Dangling.json");
    // A link back up the tree is not followed, so the walk ends.
    fs::create_directory_symlink("..", fs::path(root()) / "data/up");
    const std::vector<std::string> errors = Load();
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 gives 0 only if the text starts with the prefix. The reason that
    // follows is left open.
    EXPECT_EQ(errors[0].rfind("content/data/Dangling.json: cannot be read: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("content/data/Loop.json: cannot be read: ", 0), 0u) << errors[1];
    // The bad links cost only themselves; the rest of the tree is loaded.
    EXPECT_TRUE(Resources::LoadAsset<Settings>("Main"));
}

TEST_F(ContentTree, DamagedFontsAreErrorsAndAGoodOneIsNot) {
    const std::string font = Shipped("fonts/DejaVuSans.ttf");
    std::string scrambled = font;
    // Every 97th byte gets the low eight bits of i * 31, which spreads the damage over the whole
    // file and makes it the same in each run. For i = 97 the product is 3007, so the byte becomes
    // 191.
    for (std::size_t i = 0; i < scrambled.size(); i += 97) scrambled[i] = static_cast<char>(i * 31);
    Write("fonts/Good.ttf", font);
    // The first third keeps the table directory at the front of the file but loses table data it
    // points to.
    Write("fonts/Short.ttf", font.substr(0, font.size() / 3));
    Write("fonts/Noise.ttf", scrambled);
    Write("fonts/Empty.ttf", "");
    const std::vector<std::string> errors = Load();
    // Four fonts, three errors, in order of file name: Empty, Noise, Short. Good.ttf adds none.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("content/fonts/Empty.ttf: is not a font the game can use: ", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("content/fonts/Noise.ttf: is not a font the game can use: ", 0), 0u)
        << errors[1];
    EXPECT_EQ(errors[2],
              "content/fonts/Short.ttf: is not a font the game can use: the table 'glyf' runs past "
              "the end of the file");
}

}  // namespace
}  // namespace ContentTest

namespace ContentTest {
namespace {

// Flags probes without hit points, in the scenes this test writes only.
void RegisterProbeCheckOnce() {
    // The initialiser of a static runs once in a process, so calling this again does not add the
    // check a second time and double its errors. The lambda returns true just to give the static a
    // value.
    static const bool registered = [] {
        Engine::ContentChecks::AddSceneCheck(
            [](const Engine::Scene& scene, const std::string& file, Engine::ContentErrors& errors) {
                // The check can also be given scenes that other tests load, so names that do not
                // start with "Checked" are left alone.
                if (scene.name().rfind("Checked", 0) != 0) return;
                // Only root objects are looked at; a Probe on a child would not be reported.
                for (GameObject* root : scene.GetRootGameObjects())
                    if (Probe* probe = root->GetComponent<Probe>(); probe && probe->_hp <= 0)
                        errors.push_back({file, root->name(), "a probe needs hit points"});
            });
        return true;
    }();
    (void)registered;
}

TEST_F(ContentTree, SceneChecksReportOnScenesThatReadWithoutErrorsAndKeepThemFromRegistering) {
    // Before Load, as the check has to be known when the scenes are read.
    RegisterProbeCheckOnce();
    // Dead has 0 hit points and is flagged; Alive has 2 and passes.
    Write(
        "scenes/CheckedStuck.json",
        R"({"index": 5, "objects": [{"name": "Dead", "components": [{"type": "Probe", "fields": {"_hp": 0}}]},
                                          {"name": "Alive", "components": [{"type": "Probe", "fields": {"_hp": 2}}]}]})");
    // Probe has no field "_hpp", so this scene already fails while being read.
    Write("scenes/CheckedBroken.json",
          R"({"index": 6, "objects": [{"name": "Dead", "components": [{"type": "Probe",
                                          "fields": {"_hpp": 1}}]}]})");
    const std::vector<std::string> errors = Load();
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(
        errors[0].rfind("content/scenes/CheckedBroken.json: /objects/0/components/0/fields/_hpp: unknown", 0),
        0u)
        << "a scene with errors of its own is not checked";
    // The three parts of the error the check pushed, file, place and message, joined by colons.
    EXPECT_EQ(errors[1], "content/scenes/CheckedStuck.json: Dead: a probe needs hit points");
    // One failed check keeps scene 5 out, while Arena from the same tree is registered.
    EXPECT_FALSE(Engine::SceneManager::IsRegistered(5));
    EXPECT_TRUE(Engine::SceneManager::IsRegistered(2));
}

}  // namespace
}  // namespace ContentTest

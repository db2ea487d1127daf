/*
 * Loads a content tree in passes and gathers errors as it goes instead of stopping at the first.
 * Files are listed and parsed, layers and tags set up, templates built and assets created; only
 * then are the fields of assets and templates read, so a reference can find its target whatever
 * the file order. Scenes come last: each is built once as a check, then registered with a function
 * that builds it again on demand. The results live in global stores, which Load empties through
 * Unload before it starts.
 */
#include "engine/assets/Content.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ContentChecks.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/FontFile.h"
#include "engine/assets/JsonDocument.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/assets/detail/ObjectTreeReader.h"
#include "engine/assets/detail/ProjectSettings.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/NearestNames.h"
#include "engine/core/SceneManager.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

// The scenes the last load registered, taken back by the next load or an unload.
std::vector<int>& RegisteredScenes() {
    // Kept outside the loader, which is gone by the time an unload needs the list.
    static std::vector<int> indexes;
    return indexes;
}

struct File {
    std::string name;   // as shown in errors: root joined with the relative path
    fs::path relative;  // to the root
    std::optional<Json> document;
};

std::string Stem(const File& f) {
    return f.relative.stem().string();
}

// The first folder below the root decides how a file is treated: "scenes/a/b.json" gives "scenes",
// and a file directly in the root gives an empty string.
std::string Folder(const File& f) {
    auto first = f.relative.begin();
    return std::next(first) == f.relative.end() ? std::string() : first->string();
}

std::string Shown(const std::string& root, const fs::path& relative) {
    return (fs::path(root) / relative).lexically_normal().generic_string();
}

// Adds the .json files of the directory `relative` (to `root`) and of its subdirectories. Links to
// directories are not followed, as a walk of the tree never should; an entry that cannot be looked
// at (a link that loops or leads nowhere readable, a directory without permission) is an error of
// its own and the walk goes on.
void AddFiles(const std::string& root, const fs::path& relative, std::vector<File>& files,
              ContentErrors& errors) {
    static const std::set<std::string> listed{".json", ".ttf"};
    std::error_code ec;
    std::vector<fs::path> entries;
    // The names are collected before any of them is looked at, so the directory is closed again
    // before the walk goes deeper. If listing fails midway, the names found so far are dropped
    // along with the rest.
    for (fs::directory_iterator it(fs::path(root) / relative, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(relative / it->path().filename());
    if (ec) {
        errors.push_back({Shown(root, relative), "", "cannot be listed: " + ec.message()});
        return;
    }
    for (const fs::path& entry : entries) {
        const fs::path path = fs::path(root) / entry;
        // This looks at the entry itself, so a link to a directory does not count as a directory
        // and is not entered.
        const fs::file_status own = fs::symlink_status(path, ec);
        if (!ec && fs::is_directory(own)) {
            AddFiles(root, entry, files, errors);
            continue;
        }
        // The extension must match exactly, lower case included: "Map.JSON" is passed over without
        // an error.
        if (ec || !listed.count(entry.extension().string())) continue;
        // This one does follow links, so a link to a .json file is loaded like the file. A link to
        // a directory that happens to end in .json matches neither branch below and is left out
        // quietly.
        const fs::file_status target = fs::status(path, ec);
        if (ec) {
            errors.push_back({Shown(root, entry), "", "cannot be read: " + ec.message()});
        } else if (fs::is_regular_file(target)) {
            files.push_back({Shown(root, entry), entry, std::nullopt});
        } else if (!fs::is_directory(target)) {
            errors.push_back({Shown(root, entry), "", "is not a regular file"});
        }
    }
}

// Every .json and .ttf file below `root`, sorted so that errors come out in the same order every time.
std::vector<File> ListFiles(const std::string& root, ContentErrors& errors) {
    std::vector<File> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.push_back({root, "", "is not a content directory"});
        return files;
    }
    AddFiles(root, fs::path(), files, errors);
    // The order also settles clashes: when two files claim one name, the earlier keeps it and the
    // later gets the error.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    return files;
}

// Reads a scene file's objects into `scene`; the caller collects the errors.
void BuildScene(const Json& document, const std::string& file, Scene& scene, ContentErrors& errors) {
    ObjectTreeReader reader(file, errors);
    ObjectPaths roots;
    if (auto objects = document.find("objects"); objects != document.end()) {
        if (!objects->is_array()) {
            errors.push_back(
                {file, "/objects", "expected a list of objects, got " + JsonDocument::Describe(*objects)});
            return;
        }
        for (std::size_t i = 0; i < objects->size(); ++i) {
            const Json& entry = (*objects)[i];
            const std::string at = fmt::format("/objects/{}", i);
            if (ObjectTreeReader::IsPlacement(entry)) {
                // A placement that yields no object adds no root, and the remaining entries are
                // still read so that their errors show too.
                if (GameObject* placed = reader.Place(entry, at, scene)) roots.Add(*placed);
                continue;
            }
            GameObject& object = scene.CreateObject();
            reader.Fill(entry, at, object);
            roots.Add(object);
        }
    }
    // Fields wait until the whole list has been made, because only then does roots hold every
    // object: a field of the first can name the last.
    reader.ReadFields({&roots, &Templates::paths()});
}

// Carries one load from the file list to the registered scenes. Template and asset entries, and
// _settings, point into _files, so that vector must not grow or be reordered after the constructor
// has filled it.
class TreeLoader {
public:
    TreeLoader(const std::string& root, ContentErrors& errors)
        : _root(root), _errors(errors), _files(ListFiles(root, errors)) {}

    void Run() {
        // Every file is parsed before the first pass starts. Fonts never get a document, and the
        // passes skip files without one, so a file that could not be parsed does not hold up the
        // others.
        for (File& f : _files) {
            if (f.relative.extension() == ".ttf")
                CheckFont(f);
            else
                f.document = JsonDocument::Read((fs::path(_root) / f.relative).string(), f.name, _errors);
        }
        // The order matters: asset fields can name templates and other assets, so both kinds exist
        // before ReadAssets runs, and scenes are built from templates whose fields have already
        // been read.
        ReadProjectSettings();
        BuildTemplates();
        CreateAssets();
        ReadAssets();
        ReadTemplates();
        RegisterScenes();
    }

private:
    // What ReadTemplates needs from BuildTemplates. The reader is kept because the same one that
    // filled the objects must later read their fields; the root belongs to the template store.
    struct TemplateFile {
        File* file;
        std::unique_ptr<ObjectTreeReader> reader;
        GameObject* root;
    };
    // What ReadAssets needs from CreateAssets. The asset itself is held by Resources, so this
    // pointer is good only until the store is cleared.
    struct AssetEntry {
        File* file;
        const AssetRegistry::Entry* type;
        void* asset;
    };

    void Error(const File& f, std::string location, std::string message) {
        _errors.push_back({f.name, std::move(location), std::move(message)});
    }

    // A damaged font would bring the game down the first time a label draws with it.
    void CheckFont(const File& f) {
        try {
            // Fonts are held to the same size limit as JSON files. A file that cannot be read
            // throws, and the handler below turns that into an ordinary error so the load goes on.
            const std::string bytes =
                FileSystem::ReadAllBytes((fs::path(_root) / f.relative).string(), JsonDocument::maxFileBytes);
            if (const auto problem = FontFileProblem(bytes))
                Error(f, "", "is not a font the game can use: " + *problem);
        } catch (const FileSystemError& error) {
            Error(f, "", error.what());
        }
    }

    // Layer names and tags are needed to read any object, so their file comes first.
    void ReadProjectSettings() {
        Layers::Reset();
        auto file = std::find_if(_files.begin(), _files.end(), [](const File& f) {
            return f.relative.generic_string() == ProjectSettings::path;
        });
        if (file == _files.end()) return;
        // Remembered so that CreateAssets passes over this file, whose asset is put into Resources
        // right here.
        _settings = &*file;
        if (!file->document) return;
        ProjectSettings& settings =
            Resources::Emplace<ProjectSettings>(Resources::DataKey("ProjectSettings"));
        // The error list is shared by the whole load, so only a change in its size tells whether
        // this one file was read without errors. If it was not, none of its layers or tags are
        // applied.
        const std::size_t before = _errors.size();
        AssetFile::ReadFields(
            *file->document, file->name, QualifiedTypeName<ProjectSettings>(), &settings,
            [](void* a, FieldVisitor& v) { static_cast<ProjectSettings*>(a)->Fields(v); }, _errors);
        if (_errors.size() == before) ApplyProjectSettings(*file, settings);
    }

    void ApplyProjectSettings(const File& f, const ProjectSettings& settings) {
        // Layers are named one at a time, so the tests for taken names and numbers also catch
        // repeats within this list. If layer 8 is given as "Water" and later as "Enemy", the
        // second entry gets the error and 8 stays "Water". The range test comes first so that a
        // number outside the range is never looked up.
        for (std::size_t i = 0; i < settings.layers.size(); ++i) {
            const ProjectSettings::Layer& layer = settings.layers[i];
            const std::string at = fmt::format("/fields/layers/{}", i);
            if (layer.number <= 0 || layer.number >= Layers::count)
                Error(f, at + "/number",
                      fmt::format("expected a layer number from 1 to 31 (0 is \"Default\"), got {}",
                                  layer.number));
            else if (layer.name.empty())
                Error(f, at + "/name", "a layer needs a name");
            else if (const int taken = Layers::NumberOf(layer.name); taken >= 0)
                Error(f, at + "/name", fmt::format("layer {} is already called \"{}\"", taken, layer.name));
            else if (!Layers::NameOf(layer.number).empty())
                Error(f, at + "/number",
                      fmt::format("layer {} is already called \"{}\"", layer.number,
                                  Layers::NameOf(layer.number)));
            else
                Layers::Name(layer.number, layer.name);
        }
        for (std::size_t i = 0; i < settings.tags.size(); ++i) {
            const std::string& tag = settings.tags[i];
            if (tag.empty())
                Error(f, fmt::format("/fields/tags/{}", i), "a tag cannot be empty");
            else if (Layers::IsTag(tag))
                Error(f, fmt::format("/fields/tags/{}", i),
                      fmt::format("the tag \"{}\" is already listed", tag));
            else
                Layers::AddTag(tag);
        }
        // This must follow the layer loop, since names are looked up among the layers set there.
        // Both sides are looked up before deciding, so two misspelt names in one pair give two
        // errors.
        for (std::size_t i = 0; i < settings.ignoredCollisions.size(); ++i) {
            int pair[2] = {-1, -1};
            for (std::size_t side = 0; side < 2; ++side) {
                const std::string& name = settings.ignoredCollisions[i][side];
                pair[side] = Layers::NumberOf(name);
                if (pair[side] < 0)
                    Error(f, fmt::format("/fields/ignoredCollisions/{}/{}", i, side),
                          fmt::format("unknown layer \"{}\"{}", name, DidYouMean(name, Layers::Names())));
            }
            if (pair[0] >= 0 && pair[1] >= 0) Layers::IgnoreCollision(pair[0], pair[1]);
        }
    }

    void BuildTemplates() {
        std::map<std::string, const File*> seen;
        for (File& f : _files) {
            // Subfolders count as well, but only the file name makes the template name:
            // "templates/a/Crate.json" and "templates/b/Crate.json" clash.
            if (Folder(f) != "templates" || !f.document) continue;
            const std::string name = Stem(f);
            if (auto [it, added] = seen.emplace(name, &f); !added) {
                Error(
                    f, "",
                    fmt::format("a template named \"{}\" is already defined in {}", name, it->second->name));
                continue;
            }
            const Json& doc = *f.document;
            // The "name" key may be left out, but when present it must equal the file name. A file
            // refused here has already taken its name in seen, so a later file with the same name
            // is still reported as a duplicate.
            if (auto given = doc.is_object() ? doc.find("name") : doc.end();
                given != doc.end() && (!given->is_string() || *given != name)) {
                Error(f, "/name",
                      fmt::format("expected the file's name \"{}\", got {}", name,
                                  JsonDocument::Describe(*given)));
                continue;
            }
            // Only the objects are made now. Their fields can refer to templates that come later
            // in the list, so those wait for ReadTemplates.
            TemplateFile t{&f, std::make_unique<ObjectTreeReader>(f.name, _errors), &Templates::Create(name)};
            t.reader->Fill(doc, "", *t.root);
            _templates.push_back(std::move(t));
        }
    }

    void CreateAssets() {
        // Asset paths are matched without regard to case: on a file system that tells Data/ from
        // data/, two such files would be one asset, and the second would replace the first.
        std::map<std::string, const File*> keys;
        for (File& f : _files) {
            const std::string folder = Folder(f);
            // Whatever lies outside the two special folders is taken as a typed asset, files
            // directly in the root included, apart from the project settings.
            if (folder == "templates" || folder == "scenes" || !f.document || &f == _settings) continue;
            const std::string* typeName = AssetFile::TypeOf(*f.document, f.name, _errors);
            if (!typeName) continue;
            std::string error;
            const AssetRegistry::Entry* type = AssetRegistry::Find(*typeName, &error);
            if (!type) {
                Error(f, "/type", error);
                continue;
            }
            fs::path path = f.relative;
            // The extension is dropped first, so "data/Missions.json" is keyed from
            // "data/Missions".
            const std::string key = Resources::Key(path.replace_extension().generic_string());
            if (auto [it, added] = keys.emplace(key, &f); !added) {
                Error(f, "",
                      fmt::format("names the same asset as {}: the folders of an asset path do not tell "
                                  "upper from lower case",
                                  it->second->name));
                continue;
            }
            // Emplacing comes after the duplicate test, so a second file cannot replace an asset
            // that an entry already points to. The new asset holds only its defaults until
            // ReadAssets.
            _assets.push_back({&f, type, type->emplace(key)});
        }
    }

    void ReadAssets() {
        for (const AssetEntry& a : _assets) {
            AssetFile::ReadFields(*a.file->document, a.file->name, a.type->qualifiedName, a.asset,
                                  a.type->fields, _errors);
            // This runs even when reading the fields added errors, so OnLoaded has to cope with
            // values left at their defaults. It also runs before the assets further down the list
            // are read, so it cannot count on their fields.
            a.type->loaded(a.asset);
        }
    }

    void ReadTemplates() {
        for (TemplateFile& t : _templates) {
            // Each template gets its own set of paths with just its root in it, next to the paths
            // shared by all templates.
            ObjectPaths own;
            own.Add(*t.root);
            t.reader->ReadFields({&own, &Templates::paths()});
        }
    }

    void RegisterScenes() {
        std::map<int, const File*> indexes;
        std::map<std::string, const File*> names;
        for (File& f : _files) {
            if (Folder(f) != "scenes" || !f.document) continue;
            const std::size_t before = _errors.size();
            // A scene with a bad index gives -1 here but is still built below, so a designer sees
            // the errors of its objects in the same run.
            const int index = SceneIndex(f);
            const std::string name = Stem(f);
            // -1 stays out of the table; otherwise two files with bad indexes would also be
            // reported as sharing one.
            if (index >= 0)
                if (auto [it, added] = indexes.emplace(index, &f); !added)
                    Error(f, "/index",
                          fmt::format("scene index {} is already used by {}", index, it->second->name));
            if (auto [it, added] = names.emplace(name, &f); !added)
                Error(f, "",
                      fmt::format("a scene named \"{}\" is already defined in {}", name, it->second->name));
            {
                // Built once here, into a scene where nothing runs, so that its errors show at start-up.
                Scene check(name, index, Scene::Kind::Dormant);
                BuildScene(*f.document, f.name, check, _errors);
                // The further checks run only on a scene that has given no error so far, so they
                // do not pile follow-up errors on top of a broken build.
                if (_errors.size() == before) ContentChecks::CheckScene(check, f.name, _errors);
            }
            if (_errors.size() != before) continue;
            // The document moves into shared ownership because the registered function outlives
            // this loader. The file's own copy is spent after this, so nothing later may read it.
            auto document = std::make_shared<const Json>(std::move(*f.document));
            try {
                SceneManager::Register(index, name, [document, file = f.name](Scene& scene) {
                    ContentErrors errors;
                    BuildScene(*document, file, scene, errors);
                    // Checked at start-up; only a template changed since then can get here.
                    if (!errors.empty()) throw std::runtime_error(ToString(errors));
                });
                // Noted only once Register has succeeded, so an unload does not take away a scene
                // that code registered under the same index.
                RegisteredScenes().push_back(index);
            } catch (const ArgumentError& e) {
                // A scene that code registered before the content was read holds the index or name.
                Error(f, "/index", e.what());
            }
        }
    }

    // Returns -1 with an error added when there is no usable index. An unknown key is an error
    // too, but the index is still returned so the checks that depend on it can run.
    int SceneIndex(const File& f) {
        const Json& doc = *f.document;
        if (!doc.is_object()) {
            Error(
                f, "",
                "expected a scene {\"index\": ..., \"objects\": [...]}, got " + JsonDocument::Describe(doc));
            return -1;
        }
        for (const auto& item : doc.items())
            if (item.key() != "index" && item.key() != "objects")
                Error(f, "/" + JsonDocument::PointerToken(item.key()),
                      "unknown key; a scene has index and objects");
        auto index = doc.find("index");
        if (index == doc.end()) {
            Error(f, "/index", "missing: give the scene's build index");
            return -1;
        }
        // Compared as long long before it is narrowed, so 3000000000 is refused here instead of
        // turning into some other int.
        if (!index->is_number_integer() || index->get<long long>() < 0 || index->get<long long>() > 1000000) {
            Error(f, "/index", "expected a whole number of 0 or more, got " + JsonDocument::Describe(*index));
            return -1;
        }
        return index->get<int>();
    }

    std::string _root;
    ContentErrors& _errors;
    std::vector<File> _files;
    std::vector<TemplateFile> _templates;
    std::vector<AssetEntry> _assets;
    const File* _settings = nullptr;
};

}  // namespace

ContentErrors Content::Load(const std::string& root) {
    // Whatever the last load left goes first, or its scenes and templates would clash with the
    // same names read again.
    Unload();
    Resources::contentRoot(root);
    Resources::treeLoaded(true);
    ContentErrors errors;
    TreeLoader(root, errors).Run();
    // Grouped by file, in the order found within each: how a designer works through them.
    std::stable_sort(errors.begin(), errors.end(),
                     [](const ContentError& a, const ContentError& b) { return a.file < b.file; });
    return errors;
}

// Also fine with nothing loaded, as the list of scenes is then empty. Scenes are unregistered
// before the templates they are built from are cleared.
void Content::Unload() {
    Layers::Reset();
    for (int index : RegisteredScenes()) SceneManager::Unregister(index);
    RegisteredScenes().clear();
    Templates::Clear();
    Resources::Clear();
    Resources::treeLoaded(false);
    Resources::contentRoot("");
}

bool Content::LoadAtStartup(const std::string& root) {
    const ContentErrors errors = Load(root);
    if (errors.empty()) return true;
    Log::Error(fmt::format("the content in {} has {} error{}; the game cannot start:", root, errors.size(),
                           errors.size() == 1 ? "" : "s"));
    // Every error is logged, not just the first, so one start shows all there is to correct. What
    // did load stays in the stores until the next Load or Unload.
    for (const ContentError& e : errors) Log::Error(e.ToString());
    return false;
}

}  // namespace Engine

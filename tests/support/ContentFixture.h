#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/assets/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace ContentTest {

// A content tree of the test's own, written file by file. It starts with the shipped fonts and
// sprites, which a loaded tree's labels and images are drawn from.
//
// The tree lives in memory, where nothing has to be copied to the disk and removed again. Its root
// is under /dev/null, which is no directory: should a reset of the engine hand FileSystem back to
// the disk while the test goes on, every read and write under the root fails there instead of
// reaching a real folder. A test that needs what only a disk has (links) asks for Store::Disk
// and gets a scratch directory instead.
class ContentFixture : public EngineTest::EngineFixture {
protected:
    enum class Store { Memory, Disk };
    static constexpr const char* memoryRoot = "/dev/null/content";
    // Where the shipped tree is, on the disk, from the tests' working directory.
    static constexpr const char* shippedRoot = "content";

    explicit ContentFixture(Store store = Store::Memory) : _onDisk(store == Store::Disk) {}

    void SetUp() override {
        EngineFixture::SetUp();
        if (_onDisk) {
            _scratch.emplace("halvorn-content");
            _root = _scratch->string();
        } else {
            _root = memoryRoot;
        }
        UseTreeStore();
        for (const char* folder : {"fonts", "sprites"}) AddShipped(folder);
    }
    void TearDown() override {
        Engine::Content::Unload();
        Engine::Resources::contentRoot("");
        EngineFixture::TearDown();
        _scratch.reset();
    }

    // Points FileSystem at the tree's store again, after a reset of the engine took it back to
    // the disk; the tree and everything written beside it stay as they were.
    void UseTreeStore() {
        if (_onDisk)
            Engine::FileSystem::UseDisk();
        else
            Engine::FileSystem::Use(_memory);
    }
    Engine::MemoryFileStore& memory() { return _memory; }

    // Copies the shipped folder `relative` ("" for the whole tree) over the test's tree.
    void AddShipped(const std::string& relative = "") {
        Engine::FileSystem::CopyTree(Engine::FileSystem::disk(),
                                     Engine::FileSystem::Join(shippedRoot, relative),
                                     Engine::FileSystem::store(), Engine::FileSystem::Join(_root, relative));
    }
    // A shipped file's bytes, read from the disk whichever store is in use.
    static std::string Shipped(const std::string& relative) {
        return Engine::FileSystem::disk().Read(Engine::FileSystem::Join(shippedRoot, relative),
                                               std::numeric_limits<std::size_t>::max(), true);
    }

    void Write(const std::string& relative, const std::string& text) {
        const std::string path = Engine::FileSystem::Join(_root, relative);
        Engine::FileSystem::CreateDirectory(path.substr(0, path.rfind('/')));
        Engine::FileSystem::WriteAllBytes(path, text);
    }
    void WriteAll(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) Write(path, text);
    }
    const std::string& root() const { return _root; }

    // The errors of loading the tree, with its root shown as "content".
    std::vector<std::string> Load() {
        std::vector<std::string> lines;
        for (const Engine::ContentError& e : Engine::Content::Load(root())) {
            std::string line = e.ToString();
            for (std::size_t at; (at = line.find(root())) != std::string::npos;)
                line.replace(at, root().size(), "content");
            lines.push_back(line);
        }
        return lines;
    }

private:
    bool _onDisk;
    std::string _root;
    Engine::MemoryFileStore _memory;
    std::optional<TestSupport::ScratchDirectory> _scratch;
};

}  // namespace ContentTest

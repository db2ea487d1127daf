#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/assets/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace ContentTest {

// A scratch content tree on disk, written file by file and removed afterwards. It starts with the
// shipped fonts and sprites, which a loaded tree's labels and images are drawn from.
class ContentFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _root.emplace("halvorn-content");
        for (const char* folder : {"fonts", "sprites"})
            std::filesystem::copy(std::filesystem::path("content") / folder, _root->path() / folder);
    }
    void TearDown() override {
        Engine::Content::Unload();
        Engine::Resources::contentRoot("");
        _root.reset();
        EngineFixture::TearDown();
    }

    void Write(const std::string& relative, const std::string& text) {
        const auto path = _root->path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteAll(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) Write(path, text);
    }
    std::string root() const { return _root->string(); }

    // The errors of loading the tree, with the scratch directory shown as "content".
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
    std::optional<TestSupport::ScratchDirectory> _root;
};

}  // namespace ContentTest

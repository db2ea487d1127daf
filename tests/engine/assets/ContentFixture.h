#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/assets/Resources.h"
#include "tests/engine/core/EngineFixture.h"

namespace ContentTest {

// A scratch content tree on disk, written file by file and removed afterwards.
class ContentFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps apart the same test run by several suites at once (the sanitizer and
        // browser builds, other checkouts on the same machine), which would clear each other's tree.
        _root = std::filesystem::temp_directory_path() /
                ("halvorn_content_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    void TearDown() override {
        Engine::Content::Unload();
        Engine::Resources::contentRoot("");
        std::filesystem::remove_all(_root);
        EngineFixture::TearDown();
    }

    void Write(const std::string& relative, const std::string& text) {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteAll(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) Write(path, text);
    }
    std::string root() const { return _root.string(); }

    // The errors of loading the tree, with the scratch directory shown as "content".
    std::vector<std::string> Load() {
        std::vector<std::string> lines;
        for (const Engine::ContentError& e : Engine::Content::Load(root())) {
            std::string line = e.ToString();
            // Replaces every occurrence, since one error may name two files of the tree.
            for (std::size_t at; (at = line.find(root())) != std::string::npos;)
                line.replace(at, root().size(), "content");
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::filesystem::path _root;
};

}  // namespace ContentTest

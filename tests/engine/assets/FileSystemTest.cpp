#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "engine/assets/FileSystem.h"

namespace {

using Engine::FileSystem;

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/halvorn-fs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { FileSystem::DeleteDirectory(root); }
    std::string root;
};

TEST_F(FileSystemTest, WholeFilesAndDirectories) {
    const std::string directory = FileSystem::Join(root, "a/b");
    FileSystem::CreateDirectory(directory);
    FileSystem::CreateDirectory(directory);
    EXPECT_TRUE(FileSystem::DirectoryExists(directory));
    const std::string file = FileSystem::Join(directory, "f.bin");
    FileSystem::WriteAllBytes(file, std::string("x\0y\n", 4));
    EXPECT_EQ(FileSystem::ReadAllBytes(file), std::string("x\0y\n", 4));
    FileSystem::WriteAllBytes(file, "shorter");
    EXPECT_EQ(FileSystem::ReadAllBytes(file), "shorter");
    FileSystem::CreateDirectory(FileSystem::Join(directory, "sub"));
    FileSystem::WriteAllBytes(FileSystem::Join(directory, "g"), "");
    auto files = FileSystem::ListFiles(directory);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{file, FileSystem::Join(directory, "g")}));
    FileSystem::DeleteFile(file);
    EXPECT_FALSE(FileSystem::FileExists(file));
    FileSystem::DeleteDirectory(FileSystem::Join(root, "a"));
    EXPECT_FALSE(FileSystem::DirectoryExists(directory));
}

TEST_F(FileSystemTest, AnAtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string file = FileSystem::Join(root, "save.json");
    FileSystem::WriteAllBytesAtomic(file, "first, longer content");
    FileSystem::WriteAllBytesAtomic(file, "second");
    EXPECT_EQ(FileSystem::ReadAllBytes(file), "second");
    EXPECT_EQ(FileSystem::ListFiles(root), std::vector<std::string>{file});
}

TEST_F(FileSystemTest, FailuresNameThePath) {
    const std::string missing = FileSystem::Join(root, "no/such/file");
    for (auto operation : {+[](const std::string& p) { FileSystem::ReadAllBytes(p); },
                           +[](const std::string& p) { FileSystem::WriteAllBytes(p, "x"); },
                           +[](const std::string& p) { FileSystem::WriteAllBytesAtomic(p, "x"); },
                           +[](const std::string& p) { FileSystem::DeleteFile(p); },
                           +[](const std::string& p) { FileSystem::ListFiles(p); }}) {
        try {
            operation(missing);
            ADD_FAILURE() << "no error";
        } catch (const Engine::FileSystemError& error) {
            EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
        }
    }
    EXPECT_FALSE(FileSystem::FileExists(missing));
}

}  // namespace

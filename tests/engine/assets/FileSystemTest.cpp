/*
 * Puts FileSystem through the same tests on the disk and on the memory store, chosen by a bool
 * parameter, and then tests each store for what only it can show. FileSystem is static and works
 * on one current store, so a test that calls Use must see that the disk is current again at its
 * end; for the parameterised tests TearDown does this. Those tests stay below `root`, which SetUp
 * makes and TearDown deletes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/assets/detail/DiskFileStore.h"

namespace {

using Engine::FileSystem;

// Every behaviour holds on the disk and in memory alike: code proven on one runs on the other.
class FileSystemTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (inMemory()) {
            // Use comes before CreateDirectory; the other way round, the folder would be made on
            // the disk.
            FileSystem::Use(memory);
            root = "/home/player/data";
            FileSystem::CreateDirectory(root);
            return;
        }
        // mkdtemp writes the name it chose over the six X, so it needs an array it may change, and
        // each run gets a folder of its own.
        char pattern[] = "/tmp/halvorn-fs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // The folder is deleted while its store is still in use. After UseDisk the same path would
        // mean a place on the disk.
        FileSystem::DeleteDirectory(root);
        FileSystem::UseDisk();
    }
    static bool inMemory() { return GetParam(); }
    // Present in the disk runs too, where it is never put to use.
    Engine::MemoryFileStore memory;
    std::string root;
};

// The second argument names the two cases, so a failure shows Disk or Memory instead of an index.
INSTANTIATE_TEST_SUITE_P(Stores, FileSystemTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Memory" : "Disk"; });

TEST_P(FileSystemTest, EverySpellingOfAPathNamesOneFileAndDotsInNamesAreNames) {
    const std::string directory = FileSystem::Join(root, "d");
    FileSystem::CreateDirectory(directory);
    FileSystem::WriteAllBytes(directory + "/f", "f");
    // The spellings add only what cancels out: a doubled slash, a "." step, or "d/.." before going
    // into d again.
    for (const std::string& spelling :
         {directory + "//f", directory + "/./f", root + "/./d//f", directory + "/../d/f"})
        EXPECT_EQ(FileSystem::ReadAllBytes(spelling), "f") << spelling;
    // Only a whole step of "." or ".." has a meaning. A search for two dots anywhere in the path
    // would wrongly refuse "..f" or "...". Each file holds its own name, so a mix-up between them
    // would show.
    const std::vector<std::string> dotted = {".f", "..f", "f.", "f..", "...", "a.b"};
    for (const std::string& name : dotted) FileSystem::WriteAllBytes(directory + "/" + name, name);
    for (const std::string& name : dotted) EXPECT_EQ(FileSystem::ReadAllBytes(directory + "/" + name), name);
    // The six dotted files and f, seven in all.
    EXPECT_EQ(FileSystem::ListFiles(directory).size(), dotted.size() + 1);
}

TEST_P(FileSystemTest, WholeFilesAndDirectories) {
    const std::string directory = FileSystem::Join(root, "a/b");
    FileSystem::CreateDirectory(directory);
    // Making a directory that is already there is no error.
    FileSystem::CreateDirectory(directory);
    EXPECT_TRUE(FileSystem::DirectoryExists(directory));
    const std::string file = FileSystem::Join(directory, "f.bin");
    // The length is given because the text has a zero byte inside; without it the string would end
    // after "x".
    FileSystem::WriteAllBytes(file, std::string("x\0y\n", 4));
    EXPECT_EQ(FileSystem::ReadAllBytes(file), std::string("x\0y\n", 4));
    FileSystem::WriteAllBytes(file, "shorter");
    EXPECT_EQ(FileSystem::ReadAllBytes(file), "shorter");
    FileSystem::CreateDirectory(FileSystem::Join(directory, "sub"));
    FileSystem::WriteAllBytes(FileSystem::Join(directory, "g"), "");
    // Sorted here, so that this test does not depend on the order of the listing. It gives full
    // paths and leaves out "sub", which is a directory.
    auto files = FileSystem::ListFiles(directory);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{file, FileSystem::Join(directory, "g")}));
    FileSystem::DeleteFile(file);
    EXPECT_FALSE(FileSystem::FileExists(file));
    // Deletes everything below "a" as well, though "b" still holds a file and a folder.
    FileSystem::DeleteDirectory(FileSystem::Join(root, "a"));
    EXPECT_FALSE(FileSystem::DirectoryExists(directory));
}

// The files in `directory` other than `file`.
std::vector<std::string> Others(const std::string& directory, const std::string& file) {
    // Entries are compared as full paths, so `file` must be spelled the way ListFiles gives it.
    std::vector<std::string> others = FileSystem::ListFiles(directory);
    others.erase(std::remove(others.begin(), others.end(), file), others.end());
    return others;
}

TEST_P(FileSystemTest, AnAtomicWriteReplacesTheFileAndKeepsOneTemporaryOfItsOwn) {
    const std::string file = FileSystem::Join(root, "save.json");
    // Left by an earlier run that was killed: deleted by the first write. A directory left at the
    // name temporaries once had is in nobody's way.
    FileSystem::WriteAllBytes(file + ".tmp-stale001", "half a rec");
    FileSystem::CreateDirectory(file + ".tmp/inside");
    // The contents get shorter down to nothing, so any tail left from an earlier write would show.
    for (const std::string content : {"first, longer content", "second", "third", ""}) {
        FileSystem::WriteAllBytesAtomic(file, content);
        EXPECT_EQ(FileSystem::ReadAllBytes(file), content);
        const std::vector<std::string> others = Others(root, file);
        // One temporary may stay between writes, but not one more for each write. The directory at
        // ".tmp" does not count, as ListFiles gives files only.
        ASSERT_LE(others.size(), 1u);
        if (!others.empty()) {
            EXPECT_EQ(others[0].rfind(file + ".tmp-", 0), 0u) << others[0];
            EXPECT_NE(others[0], file + ".tmp-stale001");
        }
    }
    // Deleted under its feet (the saves were deleted): the next write makes another.
    for (const std::string& other : Others(root, file)) FileSystem::DeleteFile(other);
    FileSystem::DeleteFile(file);
    // The first write has neither the file nor a temporary to start from; the second one follows a
    // normal write.
    FileSystem::WriteAllBytesAtomic(file, "again");
    FileSystem::WriteAllBytesAtomic(file, "and again");
    EXPECT_EQ(FileSystem::ReadAllBytes(file), "and again");
}

TEST_P(FileSystemTest, EveryChangeIsAnnouncedWithItsPathAndFailuresAndNoOpsAreNot) {
    std::vector<std::string> changed;
    auto listener = [&changed](const std::string& path) { changed.push_back(path); };
    // The listener holds a reference to the local `changed`, and onChanged outlives this test, so
    // it has to be cleared before the end.
    FileSystem::onChanged += listener;
    const std::string directory = FileSystem::Join(root, "d");
    const std::string file = FileSystem::Join(directory, "f");
    FileSystem::CreateDirectory(directory);
    FileSystem::CreateDirectory(directory);  // already there: nothing changed
    FileSystem::WriteAllBytes(file, "a");
    FileSystem::WriteAllBytesAtomic(file, "b");
    // The write fails because its folder is missing, and it adds nothing to `changed`.
    EXPECT_THROW(FileSystem::WriteAllBytes(FileSystem::Join(root, "no/such/file"), "x"),
                 Engine::FileSystemError);
    FileSystem::DeleteFile(file);
    FileSystem::DeleteDirectory(directory);
    FileSystem::DeleteDirectory(directory);  // already gone
    FileSystem::onChanged = nullptr;
    // In order: directory made, file written, file replaced, file deleted, directory deleted. The
    // atomic write is announced under the file's own path and says nothing of its temporary.
    EXPECT_EQ(changed, (std::vector<std::string>{directory, file, file, file, directory}));
}

TEST_P(FileSystemTest, FailuresNameThePath) {
    const std::string missing = FileSystem::Join(root, "no/such/file");
    // The plus turns each lambda into a plain function pointer. Without it the five would have
    // five different types, and the list could not be deduced.
    for (auto operation : {+[](const std::string& p) { FileSystem::ReadAllBytes(p); },
                           +[](const std::string& p) { FileSystem::WriteAllBytes(p, "x"); },
                           +[](const std::string& p) { FileSystem::WriteAllBytesAtomic(p, "x"); },
                           +[](const std::string& p) { FileSystem::DeleteFile(p); },
                           +[](const std::string& p) { FileSystem::ListFiles(p); }}) {
        try {
            operation(missing);
            ADD_FAILURE() << "no error";
        } catch (const Engine::FileSystemError& error) {
            // The path must be in the text exactly as the caller gave it.
            EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
        }
    }
    // Neither of the two failed writes left a file behind.
    EXPECT_FALSE(FileSystem::FileExists(missing));
}

TEST_P(FileSystemTest, TheDisksRulesHold) {
    const std::string file = FileSystem::Join(root, "f");
    FileSystem::WriteAllBytes(file, "x");
    // A file is no directory and a directory is no file, whichever way they are asked for.
    EXPECT_THROW(FileSystem::CreateDirectory(file), Engine::FileSystemError);
    // Here the file f stands where a folder is needed.
    EXPECT_THROW(FileSystem::WriteAllBytes(FileSystem::Join(file, "g"), "y"), Engine::FileSystemError);
    EXPECT_THROW(FileSystem::ReadAllBytes(root), Engine::FileSystemError);
    EXPECT_THROW(FileSystem::WriteAllBytes(root, "y"), Engine::FileSystemError);
    EXPECT_THROW(FileSystem::ListFiles(file), Engine::FileSystemError);
    EXPECT_THROW(FileSystem::DeleteFile(root), Engine::FileSystemError);  // not empty
    // Repeated slashes and "." name the same file.
    EXPECT_EQ(FileSystem::ReadAllBytes(root + "//./f"), "x");
    EXPECT_TRUE(FileSystem::DirectoryExists(root + "/"));
}

TEST_P(FileSystemTest, AReadWithALimitRefusesBiggerFilesUnread) {
    const std::string file = FileSystem::Join(root, "f");
    FileSystem::WriteAllBytes(file, "12345");
    // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4.
    EXPECT_EQ(FileSystem::ReadAllBytes(file, 5), "12345");
    try {
        FileSystem::ReadAllBytes(file, 4);
        ADD_FAILURE() << "no error";
    } catch (const Engine::FileSystemError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read " + file + ": it has 5 bytes, more than 4");
    }
}

TEST(DiskFileStoreTest, DevicesAndPipesAreNotReadAsFiles) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's view of the disk has no pipes to make";
#endif
    char pattern[] = "/tmp/halvorn-fifo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string pipe = FileSystem::Join(pattern, "pipe");
    // Mode 0600 lets just the owner read and write the pipe.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe with no writer would wait for ever; a device would never end.
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        try {
            // The limit of 1024 is not what stops these reads: the expected message speaks of the
            // kind of file, not of its size.
            FileSystem::ReadAllBytes(path, 1024);
            ADD_FAILURE() << "read " << path;
        } catch (const Engine::FileSystemError& error) {
            EXPECT_EQ(std::string(error.what()), "cannot read " + path + ": it is not a regular file");
        }
    }
    FileSystem::DeleteDirectory(pattern);
}

// A link in the data folder could make the game overwrite, append to or copy a file elsewhere.
TEST(DiskFileStoreTest, TheProgramsOwnFilesNeverFollowOrReplaceALink) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's view of the disk is not where links matter";
#endif
    char pattern[] = "/tmp/halvorn-links-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string secret = FileSystem::Join(root, "secret");
    // Written before the links exist; its content is what shows at the end whether anything went
    // through them.
    FileSystem::WriteAllBytes(secret, "private");
    const std::string save = FileSystem::Join(root, "save.json");
    const std::string log = FileSystem::Join(root, "events.log");
    // All three links lead to the same file: the save, a name beside it ending in ".tmp", and the
    // log.
    for (const std::string& link : {save, save + ".tmp", log})
        ASSERT_EQ(symlink(secret.c_str(), link.c_str()), 0);
    // Runs an operation that must throw, and compares the whole message, since the text tells the
    // player what was left alone.
    const auto refuses = [](auto operation, const std::string& expected) {
        try {
            operation();
            ADD_FAILURE() << "no error, expected " << expected;
        } catch (const Engine::FileSystemError& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
    };
    // ReadOwnFile is the strict read. ReadAllBytes on the same path, further down, goes through
    // the link.
    refuses([&] { FileSystem::ReadOwnFile(save, 1024); },
            "cannot read " + save + ": it is a link, which is never followed here");
    refuses([&] { FileSystem::WriteAllBytesAtomic(save, "overwritten"); },
            "cannot replace " + save + ": it is a link, which is never written through; it is left alone");
    refuses([&] { FileSystem::AppendAllBytes(log, "appended"); },
            "cannot append to " + log + ": it is a link, which is never followed here");
    // These two are called on the store itself, because they report a name they cannot use by
    // returning false, not by throwing.
    Engine::DiskFileStore disk;
    EXPECT_FALSE(disk.CreateNew(save + ".tmp", "x")) << "a link has the name, followed or not";
    EXPECT_FALSE(disk.Overwrite(save + ".tmp", "x"));
    // Four writes were tried through the links, and none reached the file behind them.
    EXPECT_EQ(FileSystem::ReadAllBytes(secret), "private");
    EXPECT_EQ(FileSystem::ReadAllBytes(save), "private") << "a plain read still follows a link";
    struct stat status;
    // lstat looks at the link; stat would follow it and describe the file it leads to.
    ASSERT_EQ(lstat(save.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link itself is left alone";
    FileSystem::DeleteDirectory(root);
}

TEST(MemoryFileStoreTest, AFullStoreCutsAPlainWriteShortButLeavesAnAtomicReplaceOnTheOldContent) {
    Engine::MemoryFileStore memory;
    FileSystem::Use(memory);
    FileSystem::CreateDirectory("/save");
    FileSystem::WriteAllBytesAtomic("/save/record.json", "old");
    FileSystem::WriteAllBytes("/save/log.txt", "old");
    // From here until full(false), writes fail as on a disk with no space left.
    memory.full(true);
    EXPECT_THROW(FileSystem::WriteAllBytesAtomic("/save/record.json", "new"), Engine::FileSystemError);
    EXPECT_THROW(FileSystem::WriteAllBytes("/save/log.txt", "new"), Engine::FileSystemError);
    // The atomic write touches record.json only once the new content is complete, so "old"
    // survives. The plain write empties log.txt before it fails, which leaves it with nothing.
    EXPECT_EQ(FileSystem::ReadAllBytes("/save/record.json"), "old");
    EXPECT_EQ(FileSystem::ReadAllBytes("/save/log.txt"), "");
    // The failed atomic write left no temporary in the folder either.
    EXPECT_EQ(FileSystem::ListFiles("/save"),
              (std::vector<std::string>{"/save/log.txt", "/save/record.json"}));
    memory.full(false);
    FileSystem::WriteAllBytesAtomic("/save/record.json", "new");
    EXPECT_EQ(FileSystem::ReadAllBytes("/save/record.json"), "new");
    // Nothing of it reached the disk.
    FileSystem::UseDisk();
    EXPECT_FALSE(FileSystem::DirectoryExists("/save"));
}

TEST(MemoryFileStoreTest, AStoreThatGoesAwayHandsTheFileSystemBackToTheDisk) {
    {
        // The inner block ends the store's life while FileSystem is still using it.
        Engine::MemoryFileStore memory;
        FileSystem::Use(memory);
        EXPECT_EQ(&FileSystem::store(), &memory);
    }
    // The new memory store held no /tmp, so finding one shows that the disk answers again.
    EXPECT_TRUE(FileSystem::DirectoryExists("/tmp"));
}

TEST_P(FileSystemTest, AListingNamesEachEntryWithWhatItIsAndNeverFollowsALink) {
    using Entry = Engine::FileStore::Entry;
    const std::string directory = FileSystem::Join(root, "d");
    FileSystem::CreateDirectory(FileSystem::Join(directory, "sub"));
    FileSystem::WriteAllBytes(FileSystem::Join(directory, "b.json"), "b");
    // Written after b.json but expected before it: the listing is in order of name.
    FileSystem::WriteAllBytes(FileSystem::Join(directory, "a.json"), "a");
    // One level further down, so it must not appear; a listing covers the folder itself.
    FileSystem::WriteAllBytes(FileSystem::Join(directory, "sub/deeper.json"), "x");
    std::vector<std::pair<std::string, Entry>> expected{
        {"a.json", Entry::File}, {"b.json", Entry::File}, {"sub", Entry::Directory}};
    // The link is made with a system call, so only the disk run has one.
    if (!inMemory()) {
        ASSERT_EQ(symlink("sub", FileSystem::Join(directory, "link").c_str()), 0);
        // Position 2 keeps the expected list in order: "b.json", "link", "sub". The link leads to
        // a directory but is still listed as a link.
        expected.insert(expected.begin() + 2, {"link", Entry::Link});
    }
    std::vector<std::pair<std::string, Entry>> listed;
    for (const auto& entry : FileSystem::List(directory)) listed.emplace_back(entry.name, entry.entry);
    EXPECT_EQ(listed, expected);
    // A file and a missing name both throw, so an empty result can only mean an empty folder.
    EXPECT_THROW(FileSystem::List(FileSystem::Join(directory, "a.json")), Engine::FileSystemError);
    EXPECT_THROW(FileSystem::List(FileSystem::Join(directory, "none")), Engine::FileSystemError);
}

}  // namespace

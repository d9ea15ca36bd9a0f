// Files: atomic writes, the SHA-256 digest, and where the user and content folders are found.

#include "engine/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace pexo {
namespace {

// Gives each test an empty folder of its own and removes it afterwards. The Files settings are
// static and outlast a test, so whatever a test overrides has to be reset.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs side by side apart, and the test name keeps tests within
        // one process apart.
        dir = fs::temp_directory_path() / ("pexo_files_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed earlier run with the same process id may have left files behind, which would
        // upset the directory listings.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Drops the override before its folder is deleted, so the next test does not inherit a
        // path that is gone.
        Files::set_user_dir({});
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

struct ShaCase {
    const char* name;
    // A std::string rather than a C string, so that an input can carry a zero byte together with
    // its true length.
    std::string input;
    const char* hex;
};

class FilesShaTest : public ::testing::TestWithParam<ShaCase> {};

TEST_P(FilesShaTest, KnownVectors) {
    EXPECT_EQ(sha256_hex(GetParam().input), GetParam().hex);
}

// The 56-byte input leaves no room in a 64-byte block for the padding byte and the 8-byte length,
// so it needs a second block. The lambda turns the case name into part of the test name, which
// limits it to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FilesTest, FilesShaTest,
    ::testing::Values(
        ShaCase{"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        ShaCase{"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        ShaCase{"two_blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // Bytes after a zero count: the digest takes the whole string, not a C string.
        ShaCase{"embedded_zero", std::string("a\0b", 3),
                "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemp) {
    std::string p = path("save.json");
    ASSERT_TRUE(Files::write_file_atomic(p, "first version, rather long"));
    // Shorter than the first version, so a leftover tail would show, and with a zero byte in the
    // middle, so a write that stops there would show too.
    ASSERT_TRUE(Files::write_file_atomic(p, std::string("sh\0rt", 5)));
    EXPECT_EQ(Files::read_file(p), std::string("sh\0rt", 5));
    EXPECT_FALSE(Files::exists(p + ".tmp"));
    EXPECT_EQ(Files::list_dir(dir.string()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, FailedWritesReportFalseAndKeepTheOldFile) {
    std::string p = path("keep.json");
    ASSERT_TRUE(Files::write_file_atomic(p, "old"));
    // The target is a folder: the rename fails and the temp file is cleaned up.
    fs::create_directories(path("folder"));
    EXPECT_FALSE(Files::write_file_atomic(path("folder"), "x"));
    EXPECT_FALSE(Files::exists(path("folder.tmp")));
    // Missing parent folders are not created by a write; make_dirs() is there for that.
    EXPECT_FALSE(Files::write_file_atomic(path("missing/sub/file.json"), "x"));
    EXPECT_FALSE(Files::write_file_atomic("", "x"));
    EXPECT_EQ(Files::read_file(p), "old");
}

TEST_F(FilesTest, CopyRemoveAndListing) {
    ASSERT_TRUE(Files::write_file_atomic(path("a.json"), "A"));
    EXPECT_TRUE(Files::copy_file(path("a.json"), path("a.json.bak")));
    EXPECT_FALSE(Files::copy_file(path("nothing"), path("b")));
    EXPECT_TRUE(Files::make_dirs(path("sub/deeper")));
    // Expected in name order, with folders marked by a trailing slash and without descending:
    // "deeper" is not listed.
    EXPECT_EQ(Files::list_dir(dir.string()), (std::vector<std::string>{"a.json", "a.json.bak", "sub/"}));
    EXPECT_TRUE(Files::remove_file(path("a.json")));
    EXPECT_TRUE(Files::remove_file(path("a.json"))); // already gone
    EXPECT_EQ(Files::read_file(path("a.json.bak")), "A");
    // No result at all, which callers can tell apart from the empty string of an empty file.
    EXPECT_FALSE(Files::read_file(path("a.json")));
    EXPECT_FALSE(Files::read_file(path("sub"))); // a folder is no file
    EXPECT_TRUE(Files::list_dir(path("nothing")).empty());
}

TEST_F(FilesTest, UserFolderIsCreatedAndOverridable) {
    Files::set_user_dir(path("user/data"));
    // The override was given without a trailing slash; user_dir() adds one, so a file name can be
    // appended directly.
    EXPECT_EQ(Files::user_dir(), path("user/data") + "/");
    EXPECT_TRUE(Files::is_dir(path("user/data")));
    EXPECT_EQ(Files::user_path("save.json"), path("user/data/save.json"));
}

TEST_F(FilesTest, UserFolderHonoursXdgDataHome) {
    // An explicit folder would win over the environment, so it is cleared first.
    Files::set_user_dir({});
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string keep = old ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    Files::set_app_name("pexo_test");
    EXPECT_EQ(Files::user_dir(), path("pexo_test") + "/");
    EXPECT_TRUE(Files::is_dir(path("pexo_test")));
    // The app name is static as well and TearDown() does not touch it, so the name is put back
    // here.
    Files::set_app_name("pexo");
    if (old)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, ContentFolderComesFromTheEnvironment) {
    // The test runner points PEXO_CONTENT_DIR at the repository, which holds the level files.
    ASSERT_TRUE(std::getenv("PEXO_CONTENT_DIR"));
    Files::set_content_dir({});
    std::string d = Files::content_dir();
    EXPECT_EQ(d.back(), '/');
    EXPECT_TRUE(Files::is_dir(Files::content_path("data")));
    Files::set_content_dir(dir.string());
    // The explicit folder wins although PEXO_CONTENT_DIR is still set.
    EXPECT_EQ(Files::content_path("data/x.json"), path("data/x.json"));
    // TearDown() resets the user folder only, so the content folder is reset here.
    Files::set_content_dir({});
}

TEST_F(FilesTest, ContentFolderIsFoundAboveTheExecutable) {
    // The test binary lives in a build folder inside the repository.
    std::string keep = std::getenv("PEXO_CONTENT_DIR") ? std::getenv("PEXO_CONTENT_DIR") : "";
    // With neither the variable nor an explicit folder, the search has to start from the
    // executable.
    unsetenv("PEXO_CONTENT_DIR");
    Files::set_content_dir({});
    std::string found = Files::content_dir();
    // Restored before the check below, so a failing comparison does not leave the variable unset
    // for later tests.
    if (!keep.empty()) setenv("PEXO_CONTENT_DIR", keep.c_str(), 1);
    Files::set_content_dir({});
    // Canonical forms are compared because the two paths may differ in symlinks, ".." parts or a
    // trailing slash and still name the same folder.
    EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(PEXO_SOURCE_DIR));
}

} // namespace
} // namespace pexo

/*
 * Tests how saves and settings reach the disk and come back. A record is wrapped in an envelope
 * with a version and a checksum, written to a temp file and renamed into place, with the previous
 * file kept as ".bak"; reading checks the envelope, falls back to the backup and migrates older
 * versions. write_atomic does its work before it returns, while save_game and set_setting hand
 * records to a background writer, so a test must flush or destroy the manager before it looks at
 * the files. DyingOps and GateOps replace the file calls to fail or hold the writer at a chosen
 * step.
 */
#include "core/save_manager.h"

#include "core_test_util.h"

#include "engine/log.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

using namespace pexo;
using pexo::test::DyingOps;
using pexo::test::TempDir;

namespace {

// An envelope written by hand, so a test controls every byte of it.
std::string envelope_text(const std::string& version, const std::string& body) {
    // The checksum is taken over the body as text, before it is quoted into "data". The version
    // goes in unquoted, so a caller can pass 5.0 or a quoted "5" and get exactly that in the file.
    return "{\"checksum\":\"" + sha256_hex(body) + "\",\"data\":" + dump_json(body) +
           ",\"version\":" + version + "}";
}

} // namespace

TEST(SaveEnvelope, FixtureBytes) {
    // The keys come out sorted, "a" before "b" whatever order they were given in, and without
    // spaces. The checksum depends on these bytes, so any change of the output form shows up here.
    EXPECT_EQ(SaveManager::envelope(Json{{"b", 1}, {"a", "ä"}}),
              "{\"checksum\":\"507aab815f2bdfce1c740c0b1ae7b1c874f56b9aa5b9ab109a07b57365148233\","
              "\"data\":\"{\\\"a\\\":\\\"ä\\\",\\\"b\\\":1}\",\"version\":5}");
}

TEST(SaveEnvelope, InvalidUtf8IsReplacedNotThrown) {
    // The byte FF can't occur in UTF-8, and a strict dump would throw on it. It is replaced by
    // U+FFFD, the three bytes EF BF BD, and the checksum must cover the replaced text or the
    // envelope would not open again.
    std::string text = SaveManager::envelope(Json{{"name", std::string("a\xff")}});
    auto back = SaveManager::open_envelope(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["name"], "a\xEF\xBF\xBD");
}

// The checksum is compared against the data text as stored, not against a fresh dump of it. That
// is why a body with 1.50 and 1E2 still verifies, although writing it again would give other
// digits.
TEST(SaveEnvelope, ReaderTable) {
    const std::string good = "{\"a\":1}";
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // Whole versions from 1 to 5 are accepted, and 5.0 counts as whole while 5.7 does not. The
    // rows with a list, cut-off JSON or 200000 nested brackets carry a correct checksum, so it is
    // the parsing that has to turn them down without throwing or running out of stack.
    const Case cases[] = {
        {"version 5", envelope_text("5", good), true},
        {"version 5.0", envelope_text("5.0", good), true},
        {"version 1", envelope_text("1", good), true},
        {"version 0", envelope_text("0", good), false},
        {"version 6", envelope_text("6", good), false},
        {"version 5.7", envelope_text("5.7", good), false},
        {"version as text", envelope_text("\"5\"", good), false},
        {"version missing", "{\"checksum\":\"" + sha256_hex(good) + "\",\"data\":" + dump_json(good) + "}",
         false},
        {"an older writer's number forms still verify", envelope_text("5", "{\"a\":1, \"x\":1.50,\"y\":1E2}"),
         true},
        {"data edited by hand",
         "{\"checksum\":\"" + sha256_hex(good) + "\",\"data\":\"{\\\"a\\\":2}\",\"version\":5}", false},
        {"checksum in capitals",
         "{\"checksum\":\"" +
             [&] {
                 // The hash is compared letter by letter, so the same value in capitals does not
                 // match.
                 std::string h = sha256_hex(good);
                 for (char& c : h)
                     c = static_cast<char>(toupper(c));
                 return h;
             }() +
             "\",\"data\":" + dump_json(good) + ",\"version\":5}",
         false},
        {"data not text", "{\"checksum\":\"x\",\"data\":{\"a\":1},\"version\":5}", false},
        {"data a list", envelope_text("5", "[1,2]"), false},
        {"data not json", envelope_text("5", "{\"a\":"), false},
        {"truncated file", envelope_text("5", good).substr(0, 40), false},
        {"envelope a list", "[]", false},
        {"a body nested past any stack",
         envelope_text("5", "{\"a\":1,\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}"),
         false},
        {"empty file", "", false},
    };
    for (const auto& c : cases) {
        auto got = SaveManager::open_envelope(c.text);
        EXPECT_EQ(got.has_value(), c.accepted) << c.what;
        if (got && c.accepted) {
            // Each accepted body holds "a" as 1, which proves that the data came through and not
            // just the verdict.
            EXPECT_EQ(json_int(*got, "a", 0), 1) << c.what;
        }
    }
}

TEST(SaveFiles, DamagedMainFallsBackToBackupThenNothing) {
    TempDir dir;
    SaveManager saves(dir.path);
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 3}}));
    // The second write moves story 3 to the backup, so the two files now differ and a read shows
    // which one it used.
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 4}}));
    EXPECT_EQ(json_int(*saves.read_valid("save.json"), "story", 0), 4);
    EXPECT_FALSE(dir.has("save.json.tmp"));

    // Thirty characters end inside the checksum, so the main file is no longer JSON.
    dir.write("save.json", dir.read("save.json").substr(0, 30));
    auto from_backup = saves.read_valid("save.json");
    ASSERT_TRUE(from_backup);
    EXPECT_EQ(json_int(*from_backup, "story", 0), 3);

    // An empty object is valid JSON but no envelope. With both files bad there is nothing to load,
    // and has_save says no although both files exist.
    dir.write("save.json.bak", "{}");
    EXPECT_FALSE(saves.read_valid("save.json"));
    EXPECT_FALSE(saves.load_game());
    EXPECT_FALSE(saves.has_save());
}

TEST(SaveFiles, DamagedMainNeverReplacesAGoodBackup) {
    TempDir dir;
    DyingOps ops;
    SaveManager saves(dir.path, &ops);
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 3}}));
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 4}}));
    // From here on story 3 in the backup is the only whole save. If the damaged file were moved
    // over it, nothing would be left to load.
    dir.write("save.json", "{\"damaged");
    // The next write fails at its rename: the backup must still hold a good save.
    ops.fail_renames = true;
    EXPECT_FALSE(saves.write_atomic("save.json", Json{{"story", 5}}));
    auto got = saves.load_game();
    ASSERT_TRUE(got);
    EXPECT_EQ(json_int(*got, "story", 0), 3);
}

TEST(SaveFiles, HugeFileIsNotReadAndTheBackupServes) {
    TempDir dir;
    SaveManager saves(dir.path);
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 3}}));
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 4}}));
    // Still a valid envelope (JSON allows the trailing spaces), but too big to take into memory.
    dir.write("save.json", dir.read("save.json") + std::string(FileOps::MAX_READ_BYTES, ' '));
    // The checksum of the padded file is still right, so its size alone makes the read go on to
    // story 3 in the backup.
    auto got = saves.load_game();
    ASSERT_TRUE(got);
    EXPECT_EQ(json_int(*got, "story", 0), 3);
}

TEST(SaveFiles, SaveGameAddsSettingsAndTimeAndCompletedOnlyIsNoSave) {
    TempDir dir;
    SaveManager saves(dir.path);
    EXPECT_FALSE(saves.has_save());
    ASSERT_TRUE(saves.save_game(Json{{"story", 7}}));
    // No flush is needed here, as load_game also sees a record that still waits for the writer.
    auto data = saves.load_game();
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["settings"], saves.settings);
    // The time is in seconds since 1970. Any clock set later than 2001 passes this, while a
    // missing or zero time does not.
    EXPECT_GT(json_real(*data, "saved_at", 0.0), 1.0e9);
    EXPECT_TRUE(saves.has_save());

    // This record is written like any other, but holds no game to go on with, so has_save must not
    // offer it.
    ASSERT_TRUE(saves.save_game(Json{{"completed_only", true}}));
    EXPECT_FALSE(saves.has_save());
}

TEST(SaveFiles, UnopenableTargetKeepsOldSaveAndReportsFalse) {
    TempDir dir;
    SaveManager saves(dir.path);
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 3}}));
    // A folder where the temp file should go: the open fails like on a read-only disk.
    std::filesystem::create_directory(dir.file("save.json.tmp"));
    EXPECT_FALSE(saves.write_atomic("save.json", Json{{"story", 9}}));
    EXPECT_EQ(json_int(*saves.load_game(), "story", 0), 3);
}

TEST(SaveFiles, FullDiskKeepsOldSaveAndRemovesTemp) {
    TempDir dir;
    DyingOps ops;
    SaveManager saves(dir.path, &ops);
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 3}}));
    // The save above already used up calls, so the counter starts again to make fail_at count from
    // the next write.
    ops.calls = 0;
    ops.fail_at = 2; // the first write into the temp file
    EXPECT_FALSE(saves.write_atomic("save.json", Json{{"story", 9}}));
    EXPECT_EQ(json_int(*saves.load_game(), "story", 0), 3);
    EXPECT_FALSE(dir.has("save.json.tmp"));
}

// Kills or fails the writer at every call that touches the disk: a load afterwards gives the old
// record or the new one, whole, never nothing.
TEST(SaveFiles, InterruptedWriteLeavesOldOrNewNeverNothing) {
    for (bool kill : {false, true}) {
        // Each round fails one call later than the last, in a fresh folder, until the writer needs
        // fewer than n calls. A new step in the writer is therefore covered without changing a
        // number here.
        for (int n = 1;; ++n) {
            TempDir dir;
            DyingOps ops;
            SaveManager saves(dir.path, &ops);
            const Json old_rec{{"story", 3}, {"coins", {"a", "b"}}};
            const Json new_rec{{"story", 9}, {"coins", {"a", "b", "c"}}};
            ASSERT_TRUE(saves.write_atomic("save.json", old_rec));
            // Writing the old record twice puts it into both the main file and the backup before
            // anything goes wrong.
            ASSERT_TRUE(saves.write_atomic("save.json", old_rec));
            ops.calls = 0;
            ops.fail_at = n;
            ops.kill = kill;
            bool ok = false;
            try {
                ok = saves.write_atomic("save.json", new_rec);
            } catch (const test::Killed&) {
            }
            // Turns the failures off before the checks, and before the manager is destroyed at the
            // end of the round.
            ops.fail_at = 0;
            // The backup is never the victim: it still holds a whole save.
            EXPECT_TRUE(SaveManager::open_envelope(dir.read("save.json.bak")))
                << "kill " << kill << " at " << n;
            // A new manager with the normal file calls stands for the next start of the game: it
            // knows only what is on disk.
            auto got = SaveManager(dir.path).load_game();
            ASSERT_TRUE(got) << "kill " << kill << " at " << n;
            EXPECT_TRUE(*got == old_rec || *got == new_rec)
                << "kill " << kill << " at " << n << ": " << dump_json(*got);
            // After a reported success only the new record will do. After a failure either one is
            // right, depending on how far the write got.
            if (ok) {
                EXPECT_EQ(*got, new_rec);
            }
            if (ops.calls < n) break; // the writer finished before reaching call n
        }
    }
}

// Every way a write can fail says so exactly once, and the old save and its backup survive it.
TEST(SaveFiles, EachFailedWriteIsLoggedOnce) {
    for (int n = 1;; ++n) {
        TempDir dir;
        DyingOps ops;
        SaveManager saves(dir.path, &ops);
        ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 3}}));
        ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 4}}));
        ops.calls = 0;
        ops.fail_at = n;
        // The count is global, so it is cleared in each round to see the errors of this one write.
        reset_error_count();
        bool ok = saves.write_atomic("save.json", Json{{"story", 9}});
        EXPECT_EQ(error_count(), ok ? 0 : 1) << "failing call " << n;
        ops.fail_at = 0;
        int kept = json_int(*SaveManager::open_envelope(dir.read("save.json.bak")), "story", 0);
        int loads = json_int(*saves.load_game(), "story", 0);
        // Before the write the main file holds 4 and the backup 3. A success leaves 4 in the
        // backup; a failure leaves 3 if it came before the move and 4 if it came after.
        EXPECT_TRUE(kept == 4 || (!ok && kept == 3)) << "failing call " << n << ": backup " << kept;
        // A failed write must load 4, from the main file or from the backup it was moved to.
        // Loading 3 would mean that the newest good save was lost.
        EXPECT_TRUE(loads == 9 || (!ok && loads == 4)) << "failing call " << n << ": loads " << loads;
        if (ops.calls < n) break;
    }
    reset_error_count();
}

TEST(SaveFiles, BackupIsThePreviousFileMovedAside) {
    TempDir dir;
    SaveManager saves(dir.path);
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 3}}));
    EXPECT_FALSE(dir.has("save.json.bak")) << "nothing to keep yet";
    const std::string first = dir.read("save.json");
    ASSERT_TRUE(saves.write_atomic("save.json", Json{{"story", 4}}));
    // The backup equals the first file byte for byte, so it was not written anew from parsed data.
    EXPECT_EQ(dir.read("save.json.bak"), first);
}

namespace {
// Holds the writer inside its first open until released, to see what piles up meanwhile.
class GateOps : public FileOps {
public:
    // Runs on the writer's thread. The open is counted before the wait, so that wait_for_writer
    // can return while the writer is held, and the wait gives up the mutex so that release can
    // take it.
    int open_write(const std::string& p) override {
        std::unique_lock lock(m_);
        ++opens;
        cv_.notify_all();
        cv_.wait(lock, [this] { return open_; });
        return FileOps::open_write(p);
    }
    void wait_for_writer() {
        std::unique_lock lock(m_);
        // The condition also covers a writer that got here first: its notify is already over, but
        // the count is above 0.
        cv_.wait(lock, [this] { return opens > 0; });
    }
    // The gate stays open afterwards, so later opens pass straight through. It must be called
    // before the manager is destroyed, which waits for its pending writes and would otherwise
    // never finish.
    void release() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    // Changed under the mutex, but read by the test without it, which works because flush has
    // waited for the writer by then.
    int opens = 0;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};
} // namespace

TEST(SaveWriter, NewestRecordWinsAndReadsSeeItBeforeTheDisk) {
    TempDir dir;
    GateOps ops;
    SaveManager saves(dir.path, &ops);
    saves.save_game(Json{{"story", 1}});
    ops.wait_for_writer(); // the first save is being written
    // Only the newest waiting record is kept: each save replaces the one before it, so 5 is the
    // only one left when the gate opens.
    for (int story = 2; story <= 5; ++story)
        ASSERT_TRUE(saves.save_game(Json{{"story", story}}));
    EXPECT_EQ(json_int(*saves.load_game(), "story", 0), 5);
    EXPECT_TRUE(saves.has_save());
    // The 5 just loaded came from memory, as the writer is still held before its first file.
    EXPECT_FALSE(dir.has("save.json"));
    ops.release();
    EXPECT_TRUE(saves.flush());
    // One open was for story 1, which was already being written, and one for story 5.
    EXPECT_EQ(ops.opens, 2) << "stories 2 to 4 were never written";
    EXPECT_EQ(json_int(*SaveManager(dir.path).load_game(), "story", 0), 5);
    // Story 1 was the only earlier save to reach the disk, so it is the one that was moved aside.
    EXPECT_EQ(json_int(*SaveManager::open_envelope(dir.read("save.json.bak")), "story", 0), 1);
}

TEST(SaveWriter, EverythingHandedOverIsWrittenBeforeTheManagerGoes) {
    TempDir dir;
    {
        SaveManager saves(dir.path);
        // Nothing here calls flush. Leaving the inner scope must write both records, the save and
        // the settings, to the folder that was set when each was handed over.
        saves.save_game(Json{{"story", 7}});
        saves.set_setting("music", 0.2);
        saves.base_dir = dir.path + "dev/"; // later records go elsewhere, these stay where they were
    }
    SaveManager back(dir.path);
    back.load_settings();
    EXPECT_EQ(json_int(*back.load_game(), "story", 0), 7);
    EXPECT_EQ(back.settings["music"], 0.2);
    EXPECT_FALSE(dir.has("dev"));
}

TEST(SaveWriter, FailedBackgroundWriteIsReportedByFlush) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("save.json.tmp"));
    SaveManager saves(dir.path);
    reset_error_count();
    // True only means that the record was taken over. The folder in place of the temp file makes
    // the write fail later, on the writer's thread, and flush is where that comes out.
    EXPECT_TRUE(saves.save_game(Json{{"story", 2}}));
    EXPECT_FALSE(saves.flush());
    EXPECT_EQ(error_count(), 1);
    // The first flush has reported the failure and cleared it, so it is not told twice.
    EXPECT_TRUE(saves.flush()) << "nothing failed since";
    reset_error_count();
}

TEST(SaveFiles, FolderThatCannotBeWrittenIsNamedAtStart) {
    TempDir dir;
    EXPECT_TRUE(SaveManager(dir.path).check_folder());
    // The check writes a probe file to find out, and must remove it again.
    EXPECT_FALSE(dir.has(".write_probe"));
    dir.write("a_file", "x");
    // A path below a plain file can never become a folder, so this fails whatever rights the user
    // has.
    EXPECT_FALSE(SaveManager(dir.file("a_file") + "/saves").check_folder());
}

namespace {
// Every side quest at 0, as the migration writes them.
Json zero_side() {
    Json side = Json::object();
    for (const char* id : {"bread", "tackle", "corgi", "seagull", "cafe", "korb", "garden", "post", "kite",
                           "records", "noodles", "crabs", "shells", "lab"})
        side[id] = 0;
    return side;
}
} // namespace

TEST(SaveMigrations, Table) {
    struct Case {
        const char* what;
        int version;
        Json record;
        Json expect; // keys that must hold these values afterwards
    };
    // A record passes through its own version's step and the later ones. With quest_step, version
    // 1 restarts at story 2 whatever its story was, and coin 3 becomes "factory_3". The limits are
    // tested on both sides: story 37 goes to 38 but 36 stays, and 49 goes to 50 but 48 stays. An
    // earlier migrated_from of 2 is kept, while a 0 ends as 3.
    const Case cases[] = {
        {"v1 with quest_step keeps only coins and gears",
         1,
         {{"quest_step", 4}, {"coins", {3, "x", 2.5}}, {"gears", {1}}, {"story", 9}},
         {{"area", "factory"},
          {"spawn", "from_workshop"},
          {"story", 2},
          {"coins", {"factory_3", "factory_x", "factory_2.5"}},
          {"gears", {"factory_1"}},
          {"migrated_from", 1},
          {"bonus", 0},
          {"visited", {"workshop", "factory"}}}},
        {"v1 without quest_step only gets the later steps",
         1,
         {{"story", 5}},
         {{"story", 5}, {"migrated_from", 2}}},
        {"v2 at story 20 finishes chapter 1",
         2,
         {{"story", 20}, {"completed", true}},
         {{"story", 20},
          {"completed", false},
          {"flags", {{"ch1_done", true}}},
          {"migrated_from", 2},
          {"side", zero_side()}}},
        {"v2 completed at story 5 jumps to 18", 2, {{"story", 5}, {"completed", true}}, {{"story", 18}}},
        {"v2 holding migrated_from 0 ends with 3",
         2,
         {{"story", 20}, {"migrated_from", 0}},
         {{"migrated_from", 3}}},
        {"v2 keeps existing side stages",
         2,
         {{"side", {{"bread", 3}}}},
         {{"side",
           {{"bread", 3},
            {"tackle", 0},
            {"corgi", 0},
            {"seagull", 0},
            {"cafe", 0},
            {"korb", 0},
            {"garden", 0},
            {"post", 0},
            {"kite", 0},
            {"records", 0},
            {"noodles", 0},
            {"crabs", 0},
            {"shells", 0},
            {"lab", 0}}}}},
        {"v3 with ch2_done at story 30 goes to 38",
         3,
         {{"story", 30}, {"ch2_done", true}, {"migrated_from", 2}},
         {{"story", 38},
          {"ch2_done", true},
          {"completed", false},
          {"migrated_from", 2},
          {"secrets", Json::array()}}},
        {"v3 at story 37 goes to 38", 3, {{"story", 37}}, {{"story", 38}, {"ch2_done", true}}},
        {"v3 at story 36 stays", 3, {{"story", 36}}, {{"story", 36}, {"ch2_done", nullptr}}},
        {"v4 at story 49 goes to 50", 4, {{"story", 49}}, {{"story", 50}}},
        {"v4 at story 48 stays", 4, {{"story", 48}}, {{"story", 48}}},
        {"v5 is not touched", 5, {{"story", 49}}, {{"story", 49}, {"side", nullptr}}},
        {"a side that is no object is rebuilt", 2, {{"side", {1, 2}}}, {{"side", zero_side()}}},
    };
    for (const auto& c : cases) {
        Json got = SaveManager::migrate(c.record, c.version);
        for (auto& [key, want] : c.expect.items()) {
            // A null in the table means that the key must be absent. Keys that a row does not list
            // are not checked.
            if (want.is_null())
                EXPECT_FALSE(got.contains(key)) << c.what << ": " << key;
            else
                EXPECT_EQ(got.value(key, Json()), want) << c.what << ": " << key;
        }
    }
}

TEST(SaveMigrations, OldEnvelopeIsMigratedOnRead) {
    TempDir dir;
    dir.write("save.json", envelope_text("4", "{\"story\":49}"));
    // The checksum is verified on the old body, then version 4's step turns 49 into 50, so callers
    // of load_game get the current form.
    EXPECT_EQ(json_int(*SaveManager(dir.path).load_game(), "story", 0), 50);
}

TEST(Settings, LoadTakesKnownKeysOfTheRightType) {
    TempDir dir;
    dir.write("settings.json",
              envelope_text("5", "{\"quality\":2.0,\"music\":0.25,\"sfx\":\"loud\",\"cheat\":true,"
                                 "\"tutorials_seen\":[\"tech\",3],\"control_size\":1,\"language\":\"en\"}"));
    SaveManager saves(dir.path);
    saves.load_settings();
    const Json& s = saves.settings;
    // A number takes on the type of its setting: 2.0 is stored as the integer 2, and 1 below as
    // the real 1.0.
    EXPECT_TRUE(s["quality"].is_number_integer());
    EXPECT_EQ(s["quality"], 2);
    EXPECT_TRUE(s["control_size"].is_number_float());
    EXPECT_EQ(s["control_size"], 1.0);
    EXPECT_EQ(s["music"], 0.25);
    // A text is no volume, so the default stays.
    EXPECT_EQ(s["sfx"], 0.9);
    // Lists are filtered entry by entry: the 3 is dropped and "tech" is kept.
    EXPECT_EQ(s["tutorials_seen"], Json({"tech"}));
    EXPECT_EQ(s["language"], "en");
    EXPECT_FALSE(s.contains("cheat"));
    EXPECT_EQ(s.size(), 9u);
}

TEST(Settings, NumbersAreKeptInsideTheirRange) {
    TempDir dir;
    dir.write(
        "settings.json",
        envelope_text("5", "{\"quality\":7,\"music\":-2,\"sfx\":1e9,\"joystick\":3.5,\"control_size\":0}"));
    SaveManager saves(dir.path);
    // Values outside are moved to the nearest limit, not set back to the default: a quality of 7
    // becomes 2, and sfx ends at 1.0 and not at 0.9.
    saves.load_settings();
    EXPECT_EQ(saves.settings["quality"], 2);
    EXPECT_EQ(saves.settings["music"], 0.0);
    EXPECT_EQ(saves.settings["sfx"], 1.0);
    EXPECT_EQ(saves.settings["joystick"], 1);
    EXPECT_EQ(saves.settings["control_size"], 0.5);
}

TEST(Settings, MissingOrDamagedFileGivesDefaults) {
    TempDir dir;
    dir.write("settings.json", "{not json");
    SaveManager saves(dir.path);
    // Without this change a load that did nothing would pass as well. A damaged file must reset
    // what is in memory.
    saves.settings["music"] = 0.1;
    saves.load_settings();
    EXPECT_EQ(saves.settings, SaveManager::DEFAULT_SETTINGS());
}

TEST(Settings, SetSettingWritesAndSignalsAndIgnoresNonsense) {
    TempDir dir;
    SaveManager saves(dir.path);
    int signals = 0;
    auto conn = saves.settings_changed.connect({}, [&] { ++signals; });
    saves.set_setting("music", 0.3);
    // The signal is sent during the call, before the file is known to be written.
    EXPECT_EQ(signals, 1);
    ASSERT_TRUE(saves.flush());
    SaveManager fresh(dir.path);
    fresh.load_settings();
    EXPECT_EQ(fresh.settings["music"], 0.3);

    saves.set_setting("music", "loud"); // wrong type: nothing changes, nothing written
    saves.set_setting("cheat", true);   // not a setting
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(saves.settings["music"], 0.3);
    EXPECT_FALSE(saves.settings.contains("cheat"));

    saves.set_setting("screenshake", false);
    EXPECT_FALSE(saves.shake_enabled());
}

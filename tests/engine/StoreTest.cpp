/*
 * Exercises KeyValueStore on files in a temporary folder, and Stores through the Driver. A check
 * often sets a value and then opens a second store on the same path, because what that one reads
 * can only come from disk. Two file layers derived from StoreFiles are passed to a store to make
 * reads or renames fail. The rules tested are that a save replaces the file whole or leaves the
 * old one, and that damaged content is moved aside before anything is written in its place.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "engine/core/Files.h"
#include "engine/store/Stores.h"
#include "tests/Support.h"

namespace engine {
namespace {

TEST(KeyValueStore, EveryTypeReadsBackUnchanged) {
  const TempFolder folder;
  const Json user{{"username", "我是\"小\"皇帝\n😀"}, {"birthday", "2019-01-07"}, {"avatarIndex", 3}};
  const std::map<std::string, Json> values{{"flag", true},
                                           {"integer", 3},
                                           {"negative", -1},
                                           {"real", 0.12},
                                           {"whole", 1.0},
                                           {"fifth", 0.6 / 5},
                                           {"digits", "11"},
                                           {"", ""},
                                           {"record", user},
                                           {"none", Json::array()},
                                           {"list", Json::array({nullptr, true, nullptr, user, nullptr})}};
  // The folder "new" does not exist yet, so the first save has to create it.
  KeyValueStore store(folder.path() / "new/a.store");
  for (const auto& [key, value] : values) EXPECT_TRUE(store.set(key, value));

  // The first store is still open here, so its values must have reached the disk with each set,
  // not on destruction.
  const KeyValueStore reopened(folder.path() / "new/a.store");
  for (const auto& [key, value] : values) {
    EXPECT_EQ(reopened.get(key), value) << key;
    // JSON numbers compare by value, so 1.0 read back as the integer 1 would pass the line above.
    // The kind is therefore checked as well.
    EXPECT_EQ(reopened.get(key).is_number_float(), value.is_number_float()) << key;
  }
  EXPECT_TRUE(reopened.get("absent").is_null());
  store.clear();
  EXPECT_TRUE(KeyValueStore(folder.path() / "new/a.store").get("flag").is_null());
}

TEST(KeyValueStore, EachDamagedFileIsKeptAside) {
  const TempFolder folder;
  const LogCapture log;
  // Cut-off text is damage, and so is valid JSON that is a list instead of an object. The first
  // kept file has no number; the next ones get -2 and -3.
  const std::pair<const char*, const char*> cases[] = {
      {"{\"lastScene\": \"2", "a.store.damaged"}, {"[1]", "a.store.damaged-2"}, {"", "a.store.damaged-3"}};
  for (const auto& [content, kept] : cases) {
    folder.write("a.store", content);
    KeyValueStore store(folder.path() / "a.store");
    EXPECT_TRUE(store.get("lastScene").is_null());
    EXPECT_TRUE(store.set("lastScene", "11"));
    EXPECT_THAT(log.text(), HasSubstr(kept));
  }
  // Compared after the loop, so a later round that overwrote an earlier kept file would show.
  for (const auto& [content, kept] : cases) EXPECT_EQ(readFile(folder.path() / kept), content);
}

// Reads that fail as the system would fail them for a player without access, or on a bad disk.
struct UnreadableFiles : StoreFiles {
  // Writes through `failure` unconditionally, so the caller has to pass a pointer.
  std::optional<Bytes> read(const std::filesystem::path& file, ReadFailure* failure) const override {
    logWarning(LogCategory::Core, "cannot read ", file.string(), ": Permission denied");
    *failure = ReadFailure::System;
    return std::nullopt;
  }
  // Reports success and counts the call, so a store that wrongly wrote would be caught by the
  // counter as well as by the result of set.
  bool write(const std::filesystem::path&, std::string_view) const override { return ++writes, true; }
  std::error_code rename(const std::filesystem::path&, const std::filesystem::path&) const override {
    return ++renames, std::error_code();
  }
  // Mutable because the overridden methods that count are const.
  mutable int writes = 0, renames = 0;
};

TEST(KeyValueStore, AFileThatCannotBeReadIsNeitherMovedNorWrittenOver) {
  const TempFolder folder;
  const LogCapture log;
  const auto file = folder.path() / "userdata0.store";
  folder.write("userdata0.store", R"({"lastScene": "52"})");
  // Shared with the store, so the counters can still be read after the store is gone. The inner
  // scope ends the store first, which makes a write on destruction count too.
  const auto files = std::make_shared<UnreadableFiles>();
  {
    KeyValueStore store(file, files);
    EXPECT_THAT(log.text(), HasSubstr(file.string() + " cannot be read; it is left as it is"));
    EXPECT_TRUE(store.get("lastScene").is_null());
    EXPECT_FALSE(store.set("lastScene", "11"));
    // The new value lives on in memory although set reported that it was not saved.
    EXPECT_EQ(store.get("lastScene"), "11");
    EXPECT_FALSE(store.clear());
  }
  EXPECT_EQ(files->writes, 0);
  EXPECT_EQ(files->renames, 0);
  // One entry means that neither a temporary nor a set-aside file was left beside the original.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  EXPECT_EQ(KeyValueStore(file).get("lastScene"), "52");
}

// The real files, but moving one fails as long as `refused` says so.
struct UnmovableFiles : StoreFiles {
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
    return refused ? std::make_error_code(std::errc::permission_denied) : StoreFiles::rename(from, to);
  }
  // Reads and writes work throughout; the test clears this halfway to let the move succeed.
  bool refused = true;
};

TEST(KeyValueStore, ADamagedFileThatCannotBeMovedAsideIsNotWrittenOverUntilItIs) {
  const TempFolder folder;
  const LogCapture log;
  const auto file = folder.path() / "userdata0.store";
  folder.write("userdata0.store", R"({"lastScene": "5)");
  const auto files = std::make_shared<UnmovableFiles>();
  KeyValueStore store(file, files);
  EXPECT_THAT(log.text(), HasSubstr("it cannot be moved aside, so nothing is saved"));
  EXPECT_TRUE(store.get("lastScene").is_null());
  EXPECT_FALSE(store.set("lastScene", "11"));
  EXPECT_FALSE(store.clear());
  EXPECT_EQ(readFile(file), R"({"lastScene": "5)");

  files->refused = false;
  // The same store tries the move again on its next save: the damaged text goes aside first, then
  // the new value is written.
  EXPECT_TRUE(store.set("lastScene", "12"));
  EXPECT_EQ(readFile(folder.path() / "userdata0.store.damaged"), R"({"lastScene": "5)");
  EXPECT_EQ(KeyValueStore(file).get("lastScene"), "12");
}

TEST(KeyValueStore, WhatIsNoFileOrTooLargeIsKeptAsideAsDamaged) {
  const TempFolder folder;
  const LogCapture log;
  const auto file = folder.path() / "a.store";
  // A folder stands where the file should be, with something in it, so it can be neither read nor
  // simply replaced.
  std::filesystem::create_directories(file / "inside");
  KeyValueStore(file).set("n", 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "a.store.damaged/inside"));
  EXPECT_EQ(KeyValueStore(file).get("n"), 1);

  // Grows the good file to one byte over the limit. The name without a number is taken by the
  // folder above, so this one becomes -2.
  std::filesystem::resize_file(file, maxFileSize + 1);
  KeyValueStore(file).set("n", 2);
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "a.store.damaged-2"), maxFileSize + 1);
  EXPECT_EQ(KeyValueStore(file).get("n"), 2);
}

TEST(Files, TheReaderSaysWhyItGaveNothing) {
  const TempFolder folder;
  const LogCapture log;
  folder.write("file", "x");
  std::filesystem::resize_file(folder.path() / "file", maxFileSize + 1);
  const std::pair<std::filesystem::path, ReadFailure> cases[] = {
      {folder.path() / "absent", ReadFailure::System},
      {folder.path() / "file/below", ReadFailure::System},
      {folder.path(), ReadFailure::NotAFile},
      {"/dev/null", ReadFailure::NotAFile},
      {folder.path() / "file", ReadFailure::TooLarge}};
  for (const auto& [path, expected] : cases) {
    ReadFailure failure{};
    EXPECT_FALSE(readFile(path, {}, &failure)) << path;
    EXPECT_EQ(failure, expected) << path;
    EXPECT_THAT(log.text(), HasSubstr("cannot read " + path.string() + ": "));
  }
  // A system failure is logged with the system's own text, which tells a file used as a folder
  // from an absent one.
  EXPECT_THAT(log.text(), HasSubstr("file/below: Not a directory"));
}

TEST(KeyValueStore, AFailedFlushKeepsTheOldFileAndTheNewValue) {
  const TempFolder folder;
  const LogCapture log;
  const auto file = folder.path() / "a.store";
  KeyValueStore store(file);
  store.set("n", 1);
  // The store writes to a ".tmp" file beside the real one first. Linking that name to /dev/full,
  // where writes fail for lack of space, breaks the save before the real file is touched.
  std::filesystem::create_symlink("/dev/full", file.string() + ".tmp");
  EXPECT_FALSE(store.set("n", 2));
  EXPECT_THAT(log.text(), HasSubstr("cannot write"));
  EXPECT_EQ(store.get("n"), 2);
  EXPECT_EQ(KeyValueStore(file).get("n"), 1);
  // Saving another key writes the whole object, so the value of n that failed to reach the disk
  // before goes out with it.
  EXPECT_TRUE(store.set("other", 0));
  EXPECT_EQ(KeyValueStore(file).get("n"), 2);
}

TEST(Stores, NamesAreLettersAndDigits) {
  Driver driver;
  for (const char* name : {"", "../up", "a/b", "user data", "a.store", "玩家"}) {
    const LogCapture log;
    EXPECT_FALSE(Stores::current().open(name)) << name;
    EXPECT_THAT(log.text(), HasSubstr("refused"));
  }
  Stores::current().open("userdata0")->set("k", 1);
  // Opening the same name again must not lose what was set through the first handle: k is still 1
  // afterwards.
  Stores::current().open("userdata0")->set("other", 2);
  EXPECT_EQ(driver.saved("userdata0", "k"), 1);
}

TEST(KeyValueStore, AKillAtAnyMomentLosesNoAcknowledgedWrite) {
  const TempFolder folder;
  const auto file = folder.path() / "a.store";
  const std::string padding(20000, 'x');  // several disk blocks
  KeyValueStore(file).set("value", Json::array({0, padding}));
  std::mt19937 random(1);
  int stored = 0;
  for (int kills = 0; kills < 300; ++kills) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child sends n, stores n + 1, sends that, and so on: from 5 it sends 5, stores 6, sends
    // 6. A number after the first is therefore sent only once its set has returned true.
    if (child == 0) {
      KeyValueStore store(file);
      // The first acknowledgement only says that the writing begins.
      for (int n = stored;
           write(pipeEnds[1], &n, sizeof n) > 0 && store.set("value", Json::array({++n, padding}));) {
      }
      // Reached only when a write or a set fails. The parent then finds an exit in place of a
      // signal, and the test fails.
      _exit(1);
    }
    // With the parent's copy of the write end open, the draining loop below would wait forever for
    // the end of the pipe.
    close(pipeEnds[1]);
    int acknowledged = -1;
    // Blocks until the child has opened its store, so the kill falls into the writing and not
    // before it.
    ASSERT_EQ(read(pipeEnds[0], &acknowledged, sizeof acknowledged), 4);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // What the child sent stays in the pipe after its death; the last number read is the last one
    // acknowledged.
    while (read(pipeEnds[0], &acknowledged, sizeof acknowledged) > 0) {
    }
    close(pipeEnds[0]);

    const Json value = KeyValueStore(file).get("value");
    ASSERT_TRUE(value.is_array() && value[1] == padding) << "kill " << kills;
    stored = value[0];
    ASSERT_GE(stored, acknowledged);
    // One more than acknowledged is allowed: the kill may fall between the save and its message.
    // With 41 acknowledged, the file may hold 41 or 42.
    ASSERT_LE(stored, acknowledged + 1);
  }
  EXPECT_GT(stored, 0);
  std::cout << "300 kills, " << stored << " writes\n";
}

}  // namespace
}  // namespace engine

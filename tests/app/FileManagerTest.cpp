/*
 * Exercises the storage functions and the log against real temporary folders. The storage tests
 * save, read, copy and delete by relative path and then look at the disk directly, so an answer
 * from FileManager is checked against what is really there. A large part concerns paths that would
 * lead out of the storage folder, which have to be refused without touching anything beside it.
 * The log tests write through Log and read the finished lines back.
 */
#include <fstream>
#include <regex>

#include "app/manager/FileManager.h"
#include "app/utils/Log.h"
#include "engine/core/Compression.h"
#include "tests/Support.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A file that is not there reads as empty text, so a comparison with expected content fails
// plainly instead of throwing.
std::string readAll(const fs::path& file) { return readFile(file).value_or(""); }

// The storage folder is "save" in a folder of the test's own, so that anything written beside it shows.
struct StorageFolder : ::testing::Test {
  // The order matters: the driver takes its data folder from `root`, and it is destroyed before
  // `root`, so the folder outlives whatever the driver still does on the way out.
  TempFolder root;
  Driver driver{{.dataDir = root.path() / "save"}};
  fs::path storage = root.path() / "save";

  std::vector<std::string> besideStorage() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root.path())) names.push_back(entry.path().filename());
    return names;
  }
};

TEST_F(StorageFolder, ObjectsTextAndBytesGoBackAndForth) {
  const Json record = {{"birds", {1, 5}}, {"name", "小皇帝"}};
  // The answer is the full path of the written file, and the `cache` folder is created on the way.
  ASSERT_EQ(FileManager::saveFile("cache/plain.json", record), storage / "cache/plain.json");
  ASSERT_TRUE(FileManager::saveFile("/cache/packed.z", record, true));  // the leading "/" is dropped
  ASSERT_TRUE(FileManager::saveFile("cache/note.txt", std::string("清晨")));

  EXPECT_EQ(FileManager::readFile("cache/plain.json"), record);
  // The last flag unpacks, the third asks for plain text instead of JSON, and the second reads
  // from outside the storage folder, where this test has saved no map.json.
  EXPECT_EQ(FileManager::readFile("cache/packed.z", false, false, true), record);
  EXPECT_EQ(readAll(storage / "cache/packed.z"), engine::compress(toJsonText(record)));
  EXPECT_EQ(FileManager::readFile("cache/note.txt", false, true), Json("清晨"));
  EXPECT_EQ(FileManager::readFileByteArray("cache/note.txt"), "清晨");
  EXPECT_EQ(FileManager::readFile("json/map.json", true)->type(), Json::value_t::object);

  // Not JSON, not zlib, not there: nothing.
  EXPECT_EQ(FileManager::readFile("cache/note.txt"), std::nullopt);
  // Unpacking is never guessed from the content: plain JSON read with the flag set gives nothing,
  // though the same file reads well without it.
  EXPECT_EQ(FileManager::readFile("cache/plain.json", false, false, true), std::nullopt);
  EXPECT_EQ(FileManager::readFile("cache/none.json"), std::nullopt);
  EXPECT_EQ(FileManager::readFileByteArray("cache/none.json"), std::nullopt);
}

TEST_F(StorageFolder, PathsThatLeaveTheStorageFolderAreRefused) {
  TempFolder outside;
  outside.write("secret.txt", "keep");
  fs::create_directories(storage);
  // The link's own name lies inside the storage folder while its target does not, so a check of
  // the path's text alone would let it through.
  fs::create_directory_symlink(outside.path(), storage / "link");
  const std::string escape = "../" + outside.path().filename().string() + "/secret.txt";
  LogCapture log;

  // The third path begins with two slashes. Dropping one still leaves an absolute path, so it is
  // refused, unlike the path with a single slash at the end of this test.
  for (const std::string& path :
       {std::string("../escape.txt"), std::string("cache/../../escape.txt"),
        "/" + (root.path() / "escape.txt").string(), std::string("link/escape.txt"), escape}) {
    EXPECT_EQ(FileManager::saveFile(path, std::string("x")), std::nullopt) << path;
    EXPECT_EQ(FileManager::saveFile(path, Json{1}, true), std::nullopt) << path;
    EXPECT_FALSE(FileManager::copyTo(outside.path() / "secret.txt", path)) << path;
  }
  for (const std::string& path :
       {escape, (outside.path() / "secret.txt").string(), std::string("link/secret.txt")}) {
    EXPECT_EQ(FileManager::readFile(path, false, true), std::nullopt) << path;
    EXPECT_EQ(FileManager::readFileByteArray(path), std::nullopt) << path;
    // The delete functions are not asked for an answer here; that the file outside still reads
    // "keep" below is the proof.
    FileManager::deleteSavedFile(path);
    FileManager::deleteFile(path);
  }
  // Some deletions are only looked for after a frame, as in the next test. Letting one pass here
  // means a late deletion would show too.
  driver.advanceFrames(1);
  EXPECT_THAT(log.text(), HasSubstr("path \"../escape.txt\" refused"));
  EXPECT_THAT(besideStorage(), ElementsAre("save"));
  EXPECT_EQ(readAll(outside.path() / "secret.txt"), "keep");
  EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(outside.path()), {}),
              ElementsAre(outside.path() / "secret.txt"));

  // An absolute path with one "/" is taken as relative to the folder.
  EXPECT_EQ(FileManager::saveFile((outside.path() / "x.txt").string(), std::string("in")),
            storage / outside.path().relative_path() / "x.txt");
}

TEST_F(StorageFolder, DeletesCopiesAndLooksInTheSavedFolder) {
  FileManager::saveFile("a.txt", std::string("甲"));
  const auto copy = storage / "copies/b.txt";
  EXPECT_TRUE(FileManager::copyTo(storage / "a.txt", "copies/b.txt"));
  // Source and target are one file: the copy reports failure, and the content is still there for
  // the copies/b.txt checks.
  EXPECT_FALSE(FileManager::copyTo(storage / "a.txt", "a.txt"));  // the same file
  FileManager::saveFile("c.txt", std::string("丙"));
  // The last argument forbids replacing an existing target. Left out, as two lines further down,
  // it allows it.
  EXPECT_FALSE(FileManager::copyTo(storage / "c.txt", "copies/b.txt", false));
  EXPECT_EQ(readAll(copy), "甲");
  EXPECT_TRUE(FileManager::copyTo(storage / "c.txt", "copies/b.txt"));
  EXPECT_EQ(readAll(copy), "丙");

  // This plain form has to delete at once, while the flagged one and deleteFile are given a frame.
  FileManager::deleteSavedFile("a.txt");
  EXPECT_FALSE(fs::exists(storage / "a.txt"));
  FileManager::deleteSavedFile("c.txt", true);
  FileManager::deleteFile("copies/b.txt");
  driver.advanceFrames(1);
  EXPECT_FALSE(fs::exists(storage / "c.txt"));
  EXPECT_FALSE(fs::exists(copy));
  FileManager::deleteFile("never.txt");

  // Backslashes count as separators and come back as slashes, and reading then follows the new
  // folder.
  FileManager::setSavedDir((root.path() / "elsewhere").string() + "\\inner");
  EXPECT_EQ(FileManager::savedDir(), (root.path() / "elsewhere/inner").string());
  root.write("elsewhere/inner/d.json", "[4]");
  // Braces make a JSON array, so this is [4] and not the number 4.
  EXPECT_EQ(FileManager::readFile("d.json"), Json{4});
}

struct LogFile : ::testing::Test {
  TempFolder folder;
  Driver driver;
  // The `logs` folder does not exist yet; the first written line has to create it.
  fs::path file = folder.path() / "logs/today.log";

  std::vector<std::string> lines() const {
    std::vector<std::string> lines;
    std::istringstream text(readAll(file));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(LogFile, WritesNothingWithoutAPath) {
  Log::error("lost");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(LogFile, WritesLinesAtOrAboveTheLevelWithTimeTagAndPlace) {
  // The level has not been set yet, so the debug line below also shows that the starting level
  // lets everything through.
  Log::logPath = file;
  Log::debug("one", 1);
  Log::level = Log::LEVEL_INFO;
  Log::debug("hidden");
  Log::info("two", 2.5, true);
  Log::warn("three");
  Log::level = Log::LEVEL_ERROR;
  Log::warn("hidden");
  // Holds the number of the line directly below, which the log must report. Nothing may be put
  // between the two, not even a comment.
  const int line = __LINE__ + 1;
  Log::error(Json{{"code", 404}}, "four");
  const auto written = lines();
  // Six calls, two of them below the level in force, leave four lines. The test stops here
  // otherwise, as it goes on to index them.
  ASSERT_EQ(written.size(), 4u);
  // Month, day and time parts may have one digit, a hyphen joins date and time, and the place must
  // name the calling function, which in a test is TestBody.
  const std::regex shape(
      R"(\d{4}-\d{1,2}-\d{1,2}-\d{1,2}:\d{1,2}:\d{1,2} \[(DEBUG|INFO|WARN|ERROR)\]\[.*TestBody.*:\d+\] .*)");
  for (const auto& line : written) EXPECT_TRUE(std::regex_match(line, shape)) << line;
  EXPECT_THAT(written[0], HasSubstr(" [DEBUG]["));
  EXPECT_THAT(written[0], ::testing::EndsWith("] one, 1"));
  EXPECT_THAT(written[1], ::testing::EndsWith("] two, 2.5, true"));
  EXPECT_THAT(written[2], HasSubstr(" [WARN]["));
  EXPECT_THAT(written[3], ::testing::EndsWith(R"(] {"code":404}, four)"));
  EXPECT_THAT(written[3], HasSubstr(":" + std::to_string(line) + "] "));
}

}  // namespace
}  // namespace app

/*
 * Checks the install list and the font fallback against real files in temporary folders. The list
 * tests turn contents into lines with installListLine, read them back with parseInstallList, and
 * hand the entries to checkInstall, which compares them with the disk. Outcomes are judged by
 * return values and by the text a LogCapture gathers while in scope.
 */
#include "engine/assets/InstallCheck.h"
#include "engine/text/Fonts.h"
#include "tests/Support.h"

namespace engine {
namespace {

TEST(InstallList, ReadsBackWhatWasWrittenAndTheOlderFormByName) {
  // Two full lines, then two bare names around a blank line that yields no entry: four in all. The
  // tab in the last name must not make it pass for a full line.
  const std::string text = installListLine("assets/a b.png", "picture") + installListLine("json/map.json", "") +
                           "resources/font\n\nodd\tline\n";
  const auto files = parseInstallList(text);
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].address, "assets/a b.png");
  EXPECT_EQ(files[0].size, 7u);
  EXPECT_EQ(files[0].crc, crc32Of("picture"));
  EXPECT_EQ(crc32Of("123456789"), 0xcbf43926u);  // the check value of CRC-32
  // An empty file is still checkable: size 0 is a recorded size, not a missing one.
  EXPECT_TRUE(files[1].checkable);
  EXPECT_EQ(files[1].size, 0u);
  for (const auto& file : {files[2], files[3]}) EXPECT_FALSE(file.checkable) << file.address;
  EXPECT_EQ(files[3].address, "odd\tline");
}

TEST(InstallCheck, LogsEachMissingTruncatedOrChangedFileByName) {
  const TempFolder folder;
  std::string list;
  for (const char* name : {"kept.png", "deleted.png", "truncated.png", "changed.json", "grown.json"}) {
    folder.write(name, std::string("content of ") + name);
    list += installListLine(name, std::string("content of ") + name);
  }
  list += installListLine("../outside.png", "x");
  std::filesystem::remove(folder.path() / "deleted.png");
  folder.write("truncated.png", "content");
  // Same length as before, so only the checksum can tell.
  folder.write("changed.json", "CONTENT OF changed.json");
  folder.write("grown.json", "content of grown.json, and more");
  const auto files = parseInstallList(list);

  const LogCapture log;
  // Four damaged files plus the refused address make 5; kept.png is the sixth entry.
  EXPECT_EQ(checkInstall(AppDirectory(folder.path()), files), 5);
  EXPECT_THAT(log.text(), HasSubstr("installed file deleted.png is missing"));
  EXPECT_THAT(log.text(), HasSubstr("installed file truncated.png is truncated: 7 of 24 bytes"));
  EXPECT_THAT(log.text(), HasSubstr("installed file changed.json has changed"));
  EXPECT_THAT(log.text(), HasSubstr("installed file grown.json has changed"));
  EXPECT_THAT(log.text(), HasSubstr("\"../outside.png\" refused"));
  EXPECT_THAT(log.text(), HasSubstr("5 of 6 files are not as installed"));
  EXPECT_THAT(log.text(), Not(HasSubstr("kept.png")));

  std::stop_source stopped;
  stopped.request_stop();
  const LogCapture quiet;
  // With a stop already requested the result is 0 despite the damage, so 0 alone does not prove an
  // intact install.
  EXPECT_EQ(checkInstall(AppDirectory(folder.path()), files, stopped.get_token()), 0);
  EXPECT_EQ(quiet.text(), "");
}

TEST(Fonts, AFontThatCannotBeOpenedGivesWayToTheSystemsChineseFace) {
  const TempFolder folder;
  const auto good = readFile(testing::standInPack() / "resources/font").value();
  folder.write("truncated", good.substr(0, 100));
  for (const char* name : {"truncated", "missing"}) {
    const LogCapture log;
    Fonts fonts(folder.path() / name);
    Font* font = fonts.find("durvanFont");
    ASSERT_TRUE(font) << name;
    EXPECT_EQ(fonts.find("durvanFont"), font);
    // Five full-width characters at size 20 take about 100, within the 200 allowed; missing glyphs
    // could fall short of 90.
    EXPECT_GT(font->layOut(U"我是小皇帝", {.size = 20}, 200, 40).bounds.width, 90) << name;
    EXPECT_THAT(log.text(), HasSubstr("the font " + (folder.path() / name).string() +
                                      " cannot be opened, so texts are drawn in " +
                                      systemChineseFont().value().first.string()));
  }
}

}  // namespace
}  // namespace engine

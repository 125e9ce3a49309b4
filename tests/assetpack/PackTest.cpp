/*
 * Checks the asset pack against what the screens need from it: picture sizes, positions that have
 * to line up, frame counts, distinct sounds and the contents of the JSON tables. Most tests load
 * one or more addresses into a new store through the Pack fixture and compare the sizes with
 * coordinates on a 1024 by 768 screen. Others read single pixels, redraw assets to compare their
 * bytes, or test the manifest's own name checks. The coordinates are written out again here, so a
 * layout that moves needs its numbers changed in these tests too.
 */
#include <array>
#include <set>

#include "app/views/global/books/handbook/Catalogue.h"
#include "app/views/global/books/userCenter/win/W_ChooseUser.h"
#include "assetpack/generator/Artist.h"
#include "assetpack/generator/Synth.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ImageCodec.h"
#include "engine/classic/TimelineClip.h"
#include "tests/Support.h"

namespace engine {
namespace {

using namespace assetpack;

// GoogleTest builds a new fixture for each test, so no test sees a store, driver or manifest that
// another one has used.
struct Pack : ::testing::Test {
  // Queues all the addresses in one store, starts the queue and lets the driver run frames so that
  // the loading can finish before the store is returned. It does not check the result itself: an
  // asset that failed to load shows up in the caller's lookups.
  Ref<AssetStore> load(std::initializer_list<std::string_view> addresses) {
    auto store = make<AssetStore>();
    for (const auto address : addresses) store->enqueue(address);
    store->loadQueue({});
    driver.advanceFrames();
    return store;
  }
  // A null texture gives a default Size instead of being dereferenced, so a missing picture fails
  // as a wrong size, with the test's own message, and does not crash the run.
  static Size sizeOf(const Ref<Texture>& texture) {
    return texture ? Size{static_cast<int>(texture->width()), static_cast<int>(texture->height())} : Size{};
  }

  Driver driver;
  // SOURCE_DIR has to be a string literal, since the compiler joins it to the rest of the path.
  const Manifest manifest = readManifest(SOURCE_DIR "/assetpack/manifest");
};

// Walks the whole manifest and looks each asset up the way its kind is used. Folders under
// "assets/" get a store of their own; for the others the store stays null and pictures and sounds
// are looked up among the embedded ones. Clips are made from their name alone, whichever folder
// lists them. Frames are read from the store without a null check, so they have to be listed under
// "assets/".
TEST_F(Pack, EverythingInTheManifestLoadsAtItsSize) {
  // Set up before the first load, so that the last expectation covers everything logged in the
  // loop.
  const LogCapture log;
  std::set<std::string> sounds;
  for (const Folder& folder : manifest) {
    const auto store = folder.path.starts_with("assets/") ? load({folder.path}) : nullptr;
    for (const Asset& asset : folder.assets) {
      SCOPED_TRACE(asset.name);
      if (asset.kind == Kind::Clip) {
        const auto clip = make<classic::TimelineClip>(asset.name);
        EXPECT_EQ(clip->width(), asset.size.width);
        EXPECT_GT(clip->totalFrames(), 1);
      } else if (asset.kind == Kind::Frames) {
        const auto frames = store->getTextures(asset.name);
        // Asserted, because back() on an empty list would be undefined. Only the last frame is
        // measured.
        ASSERT_EQ(std::ssize(frames), asset.count);
        EXPECT_EQ(sizeOf(frames.back()), asset.size);
      } else if (asset.kind == Kind::Picture) {
        EXPECT_EQ(
            sizeOf(store ? store->getTexture(asset.name) : Assets::current().embeddedTexture(asset.name)),
            asset.size);
      } else {
        // A sound of a scene's folder is its store's; the others are built in.
        const auto sound = store ? store->getSound(asset.name) : Assets::current().embeddedSound(asset.name);
        // Asserted, because the next line dereferences the sound.
        ASSERT_TRUE(sound);
        // The set is keyed by the sound's bytes and shared by all folders, so two sounds with the
        // same data fail here even when their names and folders differ.
        EXPECT_TRUE(sounds.insert(sound->bytes).second) << "sounds like another";
      }
    }
  }
  // the two soundtracks, the dressing scene's, the pendants', the library's, the garden walk's birds, the
  // garden's and the kitchen's two
  EXPECT_EQ(sounds.size(), 64u + 2 + 1 + 5 + 1 + 1 + 1 + 2);
  // A warning that leaves the assets usable still fails the test.
  EXPECT_EQ(log.text(), "");
}

TEST_F(Pack, TheSizesThatTheLayoutReliesOnAreRight) {
  // One store holds all four folders, and the names below are looked up in it without their
  // folder.
  const auto store =
      load({"assets/common", "assets/global/map", "assets/guide", "assets/global/handbook/mainUI"});
  const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
  EXPECT_GE(size("nextButton").height, 66);
  EXPECT_GE(size("acheivebar").width, 400);
  EXPECT_EQ(size("craw"), (Size{40, 40}));
  EXPECT_EQ(size("craw-light"), (Size{40, 40}));
  EXPECT_EQ(size("mapBG"), (Size{1024, 1344}));
  // Half of 968 by 664 each way, that is 484 by 332, the size that the book pictures are also held
  // to below.
  EXPECT_EQ(size("background_2"), (Size{968 / 2, 664 / 2}));
  // 768 * 0.22 is 168.96, so the picture has to be at least 169 high.
  EXPECT_GE(size("mapTop").height, 768 * 0.22) << "must cover the longest pull";
  EXPECT_LE(size("hint-bg-k-large").height, 156) << "must fit above the highest anchor of a map tip";
  for (const char* name : {"Title", "gameBG", "interludeFrame", "logoBG"}) {
    EXPECT_EQ(sizeOf(Assets::current().embeddedTexture(name)), (Size{1024, 768})) << name;
  }

  const auto guide = store->getObject("guide");
  // Each guide step has a mask picture, counted from 1 while the steps count from 0: step 0 goes
  // with "mask1". The mask has to be clear over the step's area and veiled below it.
  for (int step = 0; step < 8; ++step) {
    const std::string name = "mask" + std::to_string(step + 1);
    // Asserted before any pixel is read, since the coordinates below are meant for a full-screen
    // picture.
    ASSERT_EQ(size(name), (Size{1024, 768}));
    const Pixels& veil = store->getTexture(name)->source().pixels;
    const auto [x, y, width, height] = guide->at("guide").at(step).at("area").get<std::array<int, 4>>();
    // The alphas of the area's first and last pixel add up to 0 only if both are fully
    // transparent. The last pixel is at x + width - 1, as the area starts on pixel x itself.
    EXPECT_EQ(veil.at(x, y).a + veil.at(x + width - 1, y + height - 1).a, 0) << name;
    // The first row below the area has to be veiled, so a hole that is too tall fails even though
    // its corners are clear.
    EXPECT_GT(veil.at(x, y + height).a, 0) << name;
  }

  // Each hint picture is paired with the number of characters it has to hold. The first entry
  // spells out std::pair so that the list's type can be deduced; the rest can then be plain
  // braces.
  for (const auto& [name, characters] : {std::pair{"hint-bg", 19},
                                         {"hint-bg-mid", 40},
                                         {"hint-bg-large", 80},
                                         {"hint-bg-k", 19},
                                         {"hint-bg-k-mid", 40},
                                         {"hint-bg-k-large", 80},
                                         {"bg-task", 80}}) {
    std::string text;
    // A full-width character, about as wide as the text size, so the line is close to the widest
    // that this many characters can make.
    for (int i = 0; i < characters; ++i) text += "字";
    // The text gets the picture's size less 30 across and 20 down, so a picture redrawn smaller
    // can fail here although nothing else about it has changed.
    const auto field =
        make<TextField>(size(name).width - 30, size(name).height - 20, text, TextFormat{.size = 20});
    EXPECT_LE(field->layout().bounds.height, field->height()) << name;
  }
}

// Both books are checked together because they share page and shade sizes, though each has its own
// folder and store.
TEST_F(Pack, TheBookFramesPicturesFitTheirLayout) {
  const auto handbook = load({"assets/global/handbook/mainUI"});
  const auto userCenter = load({"assets/global/userCenter/mainUI"});
  const auto size = [](const Ref<AssetStore>& store, const char* name) {
    return sizeOf(store->getTexture(name));
  };
  EXPECT_EQ(size(handbook, "main_background_0"), (Size{1024, 768}));
  // This background comes in two strips. Both have to be 1024 wide and their heights have to add
  // up to 768, so that stacked they cover the screen with neither gap nor overlap.
  const Size top = size(userCenter, "main_background_1_top"), lower = size(userCenter, "main_background_1");
  EXPECT_EQ(std::tuple(top.width, lower.width, top.height + lower.height), std::tuple(1024, 1024, 768));
  EXPECT_EQ(size(userCenter, "background_2"), (Size{484, 332}));
  for (const auto& store : {handbook, userCenter}) {
    EXPECT_EQ(size(store, "background_0"), (Size{484, 332}));
    // At (22, 70), round the pages at (27, 89) and (28, 89), within the screen.
    const Rect shade{22, 70, static_cast<double>(size(store, "shade").width),
                     static_cast<double>(size(store, "shade").height)};
    // From x 22 the shade has to reach 996 and may not pass 1024, so its width may be 974 to 1002.
    EXPECT_TRUE(shade.x <= 27 && shade.right() >= 28 + 968 && shade.right() <= 1024) << shade.width;
    // From y 70 it has to reach 753 and may not pass 768, so its height may be 683 to 698.
    EXPECT_TRUE(shade.y <= 89 && shade.bottom() >= 89 + 664 && shade.bottom() <= 768) << shade.height;
  }
  // At (90, 10), under the middle of guide step 2's area.
  const Json area = load({"assets/guide/guide.json"})->getObject("guide")->at("guide").at(1).at("area");
  // An area is stored as x, y, width and height. The list counts from 0, so at(1) above is step 2.
  const Point middle = Rect{area[0], area[1], area[2], area[3]}.center();
  for (const char* name : {"button_catalogue_up", "button_catalogue_down"}) {
    const Size button = size(handbook, name);
    EXPECT_TRUE((
        Rect{90, 10, static_cast<double>(button.width), static_cast<double>(button.height)}.contains(middle)))
        << name;
  }
}

// The catalogue stands at (93, 85) and opens on its first chapter, whose list follows the first header in the
// column: the third row, knowledge spread 2, lies under guide step 3's area, and it all fits on the screen.
TEST_F(Pack, TheCataloguesPicturesPutItsThirdRowUnderTheGuidesThirdStep) {
  using app::Catalogue;
  // The picture sizes are combined with the Catalogue's own constants, so a change to either the
  // art or the layout code can break the match with the guide.
  const auto handbook = load({"assets/global/handbook/mainUI"});
  const auto size = [&](const char* name) { return sizeOf(handbook->getTexture(name)); };
  const Json area = load({"assets/guide/guide.json"})->getObject("guide")->at("guide").at(2).at("area");
  const Rect marked{area[0], area[1], area[2], area[3]};
  const Size header = size("catalogue_bg_header"), icon = size("label_0");
  for (const char* name : {"label_1", "label_2"}) EXPECT_EQ(size(name), icon) << "rows of every tab alike";
  // Starts at the catalogue's y and goes down past the scroller's offset and the first header with
  // its gap. Two whole rows lie above the third, hence twice an icon's height and gap.
  const double top = 85 + Catalogue::scrollerY + header.height + Catalogue::headerGap + 2 * (icon.height + Catalogue::rowGap);
  const Rect row{93 + Catalogue::scrollerX + Catalogue::rowIndent, top,
                 icon.width + Catalogue::rowTextGap + Catalogue::rowTextWidth, static_cast<double>(icon.height)};
  // The row has to enclose the marked area on all four sides; merely overlapping it is not enough.
  EXPECT_TRUE(row.x <= marked.x && row.right() >= marked.right() && row.y <= marked.y &&
              row.bottom() >= marked.bottom())
      << row.x << "," << row.y << " " << row.width << "x" << row.height;

  const Size paper = size("catalogue_bg");
  EXPECT_TRUE(93 + paper.width <= 1024 && 85 + paper.height <= 768) << "on the screen";
  // The scroller has to fit on the paper, and below the header and the row have to fit in the
  // scroller, so each part is held by the one around it.
  EXPECT_LE(Catalogue::scrollerX + Catalogue::scrollerWidth, paper.width);
  EXPECT_LE(Catalogue::scrollerY + Catalogue::scrollerHeight, paper.height);
  EXPECT_LE(header.width, Catalogue::scrollerWidth);
  // The row's width counts from its indent, so the indent is added back to find where it ends in
  // the scroller.
  EXPECT_LE(Catalogue::rowIndent + row.width, Catalogue::scrollerWidth);
  const Size marker = size("small_title_up");
  // The two states of the marker have to be the same size, so that it does not jump when a chapter
  // opens or closes.
  EXPECT_EQ(size("small_title_down"), marker);
  EXPECT_LE(marker.height, header.height);
  const Size close = size("button_close_small"), map = size("button_map");
  EXPECT_TRUE(close.width > 0 && close.width <= 80);
  EXPECT_TRUE(map.width > 0 && map.width <= 968 && map.height <= 664) << "within the map tab's page";
}

// The player tab lies at (28, 89). Its change-player button, at (366, 118) on it, lies inside guide step 7's
// area, and the player card at (55, 42) ends left of it and above the separators at y 197.
TEST_F(Pack, ThePlayerTabsPicturesFitItsLayout) {
  const auto userCenter = load({"assets/global/userCenter/mainUI"});
  const auto size = [&](const std::string& name) { return sizeOf(userCenter->getTexture(name)); };
  const Json area = load({"assets/guide/guide.json"})->getObject("guide")->at("guide").at(6).at("area");
  // The list counts from 0, so at(6) above is step 7.
  const Rect step{area[0], area[1], area[2], area[3]};
  for (const char* name : {"button_changeUser_up", "button_changeUser_down"}) {
    const Size button = size(name);
    // Rules out an empty picture, for which the corner test below would say little.
    EXPECT_GT(button.width * button.height, 0) << name;
    // The tab's offset and the button's place on it give a top-left corner of (394, 207). The far
    // corner uses width - 1 and height - 1: a button 100 wide covers the pixels 394 to 493.
    EXPECT_TRUE(step.contains({28 + 366, 89 + 118}) &&
                step.contains({28.0 + 366 + button.width - 1, 89.0 + 118 + button.height - 1}))
        << name;
  }
  const Size card = size("background_crtuserinfo");
  // Leaves the card at most 311 wide, and the next line at most 155 high.
  EXPECT_LE(55 + card.width, 366);
  EXPECT_LE(42 + card.height, 197);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(size("icon_userhead_" + std::to_string(i)), (Size{137, 137})) << i;
  // Two separators side by side; three count lines of 40 above them, left of the switches at x 800.
  EXPECT_LE(60 + size("line_long").width, 519);
  // This is the tighter of the two limits: a separator may be 449 wide here, against 459 for the
  // first one.
  EXPECT_LE(519 + size("line_long").width, 968);
  // A count line starts at 519 like the second separator, so it may be at most 281 wide.
  EXPECT_LE(519 + size("tf_bg").width, 800);
  EXPECT_LE(size("tf_bg").height, 40);
  for (const char* name : {"button_sound_0_up", "button_sound_0_down", "button_sound_1_up", "button_sound_1_down"})
    EXPECT_LE(size(name).height, 50) << name;  // the two switches stand 50 apart
}

// The player windows share one background. Centred, the chooser's first edit button lies inside guide step
// 8's area; its three rows and the edit buttons beside them fit in the window, the edit buttons one row
// apart, and the current player's marker stays inside too.
TEST_F(Pack, ThePlayerWindowsPicturesFitTheirLayout) {
  using app::W_ChooseUser;
  const auto userCenter = load({"assets/global/userCenter/mainUI"});
  const auto size = [&](const std::string& name) { return sizeOf(userCenter->getTexture(name)); };
  const Size window = size("background_win_1");
  const Json area = load({"assets/guide/guide.json"})->getObject("guide")->at("guide").at(7).at("area");
  // The list counts from 0, so at(7) above is step 8.
  const Rect step{area[0], area[1], area[2], area[3]};
  // The window's corner is rounded down to whole points before the button's offset is added: a
  // window 701 wide would leave 323 over and stand at x 161, not 161.5.
  const Point corner{std::floor((1024 - window.width) / 2.0) + W_ChooseUser::editX,
                     std::floor((768 - window.height) / 2.0) + W_ChooseUser::editY};
  for (const char* name : {"button_editUser_up", "button_editUser_down"}) {
    const Size button = size(name);
    EXPECT_GT(button.width * button.height, 0) << name;
    EXPECT_TRUE(step.contains(corner) &&
                step.contains({corner.x + button.width - 1, corner.y + button.height - 1}))
        << name << " at " << corner.x << "," << corner.y;
    // An exact match is needed, not just a fit: with a different height the second and third
    // buttons would drift away from their rows.
    EXPECT_EQ(button.height + W_ChooseUser::editGap, W_ChooseUser::rowPitch) << name;
  }
  const Size board = size("background_nameboard"), frame = size("background_headicon");
  // In a row the name board starts 50 points in and the portrait frame at the row's own x, so the
  // one that reaches further right sets the width.
  const double rowWidth = std::max(50.0 + board.width, static_cast<double>(frame.width));
  EXPECT_LE(46 + rowWidth, W_ChooseUser::editX) << "rows end left of the edit buttons";
  // The third row starts two pitches below the first, which is at y 37. The name board hangs 27
  // lower than the frame, so the one that ends lower has to fit in the window.
  EXPECT_LE(37 + 2 * W_ChooseUser::rowPitch + std::max(27.0 + board.height, static_cast<double>(frame.height)),
            window.height);
  const Size marker = size("background_selected_icon");
  // The marker is lowest when it stands at the third row, so fitting there means fitting at the
  // other two.
  EXPECT_LE(28 + 2 * W_ChooseUser::rowPitch + marker.height, window.height);
  EXPECT_LE(32 + marker.width, W_ChooseUser::editX);
  EXPECT_LE(432 + size("button_close_small").width, window.width);
  // The alert's and the confirmation's buttons side by side under their text.
  for (const char* name : {"button_ok_up", "button_ok_down", "button_cancle_up", "button_cancle_down"}) {
    // Every picture is tried at both places, x 100 and x 270, so it does not matter which button
    // stands on which side. The first place is the tighter in width, with 170 points.
    EXPECT_LE(300 + size(name).height, window.height) << name;
    EXPECT_LE(100 + size(name).width, 270) << name;
    EXPECT_LE(270 + size(name).width, window.width) << name;
  }
}

// The drawing board's tool row starts at (0, 8), each button overlapping the one before by 20, 16, 3 and 11
// points: it ends left of the close button centred at (964, 60), and above the page, which starts at y 151.
TEST_F(Pack, TheBoardsToolRowEndsLeftOfItsCloseAndAboveItsPage) {
  // The close button comes from a loaded folder, while the tool row's pictures are embedded.
  const auto common = load({"assets/common"});
  const auto embedded = [](const std::string& name) { return sizeOf(Assets::current().embeddedTexture(name)); };
  // Ends up as the row's right edge. The overlaps add up to 50, so it is the sum of the five
  // widths less 50.
  double right = 0;
  const std::array<std::pair<const char*, int>, 5> row{
      {{"btnA", 0}, {"btnB", 20}, {"btnC", 16}, {"btnD", 3}, {"btnE", 11}}};
  for (const auto& [name, overlap] : row) {
    // Each button is two embedded pictures, the face under the name with "Effect" added and the
    // icon under the plain name. The face sets the button's extent.
    const Size face = embedded(name + std::string("Effect")), icon = embedded(name);
    // From y 8, a face may be at most 142 high.
    EXPECT_LT(8 + face.height, 151) << name;
    EXPECT_TRUE(icon.width > 0 && icon.width <= face.width && icon.height <= face.height) << name;
    right += face.width - overlap;
  }
  const Size close = sizeOf(common->getTexture("button_next_down"));
  // The close button is placed by its centre, so half its width is taken off to get its left edge.
  EXPECT_LT(right, 964 - close.width / 2.0);
  EXPECT_EQ(embedded("img_bgAAA"), (Size{1024, 768}));
  EXPECT_EQ(embedded("Brush"), (Size{40, 40}));
  // Each hint its own picture.
  std::set<std::string> hints;
  // The empty ending stands for the first set, so the names run from "img_tipA" to "img_tipD4".
  for (const char* memorial : {"", "2", "3", "4"}) {
    for (const char* hint : {"A", "B", "C", "D"}) {
      const auto picture = Assets::current().embeddedTexture(std::string("img_tip") + hint + memorial);
      ASSERT_TRUE(picture) << hint << memorial;
      EXPECT_EQ(sizeOf(picture), (Size{700, 420}));
      const auto& pixels = picture->source().requirePixels().data;
      // The raw pixels serve as the set's key. The length is given because they may contain zero
      // bytes, at which a plain C string would end.
      hints.emplace(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Rgba));
    }
  }
  // Four hints in four sets. A smaller number means that two pictures are the same pixel for
  // pixel.
  EXPECT_EQ(hints.size(), 16u);
}

TEST_F(Pack, TheBedroomGamesPicturesHaveTheirLayoutSizes) {
  const auto store = load({"assets/module1/scene13"});
  const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
  // the wheel's pictures wrap by exactly their widths
  EXPECT_EQ(size("clock-lace").width, 72);
  // An exact value, because a wheel picture even one point wider or narrower would show a seam or
  // a jump on each turn.
  EXPECT_EQ(size("clock-word").width, 484);
  // The last four names are Chinese characters, each naming its own picture, so this also checks
  // that lookups work with names outside ASCII.
  for (const auto& [name, expected] : {std::pair{"infoContent", Size{560, 300}},
                                       {"clock-bg", Size{924, 718}},
                                       {"hour-hand", Size{16, 70}},
                                       {"min-hand", Size{28, 100}},
                                       {"bggame13", Size{640, 640}},
                                       {"新", Size{158, 158}},
                                       {"日", Size{158, 158}},
                                       {"苟", Size{158, 158}},
                                       {"又", Size{158, 158}}}) {
    EXPECT_EQ(size(name), expected) << name;
  }
  // the information text's link area lies inside it, and is drawn apart
  const Pixels& info = store->getTexture("infoContent")->source().pixels;
  // The middle of the link area, at (446, 54), has to have the link's fill colour, and a point 20
  // below the area has to differ. A picture filled with that one colour would pass the first check
  // but not the second.
  EXPECT_EQ(info.at(337 + 218 / 2, 8 + 93 / 2), Rgba::of(0xFFFDF4));
  EXPECT_NE(info.at(337 + 218 / 2, 8 + 93 + 20), Rgba::of(0xFFFDF4));
  // The link ends at x 555 of the picture's 560, so there are only 5 points to spare on the right.
  EXPECT_LE(337 + 218, size("infoContent").width);
  EXPECT_LE(8 + 93, size("infoContent").height);
}

TEST_F(Pack, TheRearHallIsWideEnoughForItsPanAndZoom) {
  const auto store = load({"assets/module1/scene11"});
  const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
  const int width = size("frontground11").width;
  EXPECT_EQ(size("background11").width, width) << "the found flow pans the foreground by the background's width";
  // That makes at least 1609.
  EXPECT_GE(width, 1481 + 128) << "the rightmost place";
  EXPECT_LE(size("frontground11").height, 768);
  EXPECT_EQ(size("gallery"), (Size{1024, 768}));
  // From the middle, the foreground goes half its overhang either way; the middle ground a third as far.
  const double overhang = (width - 1024) / 2.0;
  EXPECT_GE(size("middleground11").width, 1024 + 2 * overhang * 2 / 3);
  // Window 3 at the right end, then zoomed 1.2 about the top-left corner, stays on screen.
  const Size window = size("window4");
  // At the right end the scene has moved left by width - 1024, so in a hall 1624 wide the window's
  // centre at 1250 appears at 650. If the window is 200 wide, its edges at 550 and 750 become 660
  // and 900 after the zoom, which is on screen.
  EXPECT_LE((1250 + 1024 - width + window.width / 2.0) * 1.2, 1024);
  EXPECT_GE((1250 + 1024 - width - window.width / 2.0) * 1.2, 0);
  // Windows 1 and 2 keep clear of the place between them.
  EXPECT_LT(630 + size("window2").width / 2.0, 746);
  // The place spans 746 to 904. With centres at 630 and 1040, window 1's picture may be at most
  // 231 wide and window 2's at most 271.
  EXPECT_GT(1040 - size("window3").width / 2.0, 746 + 158);
  for (const char* name : {"window0-light", "window0-shadow"}) EXPECT_EQ(size(name), (Size{140, 134})) << name;
  EXPECT_LE(size("lionHead").height, size("king11").height) << "bottom-aligned beside the emperor";
}

TEST_F(Pack, TheLibrarysPicturesHaveTheirLayoutSizes) {
  const auto store = load({"assets/module2/scene21"});
  const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
  // Exact sizes, since pictures such as the shadows are placed by fixed coordinates.
  for (const auto& [name, expected] : {std::pair{"bookshelf", Size{420, 620}},
                                       {"bookshelf-r", Size{457, 620}},
                                       {"book1", Size{80, 110}},
                                       {"book11", Size{80, 110}},
                                       {"can2", Size{180, 141}},
                                       {"find-bg", Size{1004, 663}},
                                       {"drum-shadow", Size{90, 120}},
                                       {"flute-shadow", Size{90, 80}},
                                       {"crickets-shadow", Size{90, 60}}}) {
    EXPECT_EQ(size(name), expected) << name;
  }
  // the drum's and the flute's hiding places are drawn where the game takes their taps (the picture lies at
  // (10, 105))
  const Pixels& picture = store->getTexture("find-bg")->source().pixels;
  // Screen coordinates less the picture's corner: the drum's point is (314, 153) in the picture
  // and the flute's on the next line is (662, 393).
  EXPECT_EQ(picture.at(309 + 15 - 10, 211 + 47 - 105), Rgba::of(0xFFFDF4));
  EXPECT_EQ(picture.at(651 + 21 - 10, 481 + 17 - 105), Rgba::of(0xFFFDF4));
  // A point elsewhere has to differ, or a picture filled with the marking colour would pass the
  // two checks above.
  EXPECT_NE(picture.at(500, 300), Rgba::of(0xFFFDF4));
  // the small cricket is the tap target; the big one's last frame, at (75, -32), sits on its outline at
  // (251, 16)
  EXPECT_EQ(sizeOf(store->getTextures("bugS").front()), (Size{50, 40}));
  // The last frame is the one that stays on view once the cricket has landed.
  const auto landed = store->getTextures("bugB").back();
  // A point of the frame in its atlas's pixels.
  const auto opacity = [&](double x, double y) {
    const Pixels& sheet = landed->source().pixels;
    // The point is turned into a fraction of the frame, the mapping takes that to a fraction of
    // the whole sheet, and the sheet's size turns it back into a pixel. Reading the sheet at the
    // frame's own coordinates would hit other frames.
    const Point at = landed->sourceMapping().apply(Point{x / landed->width(), y / landed->height()});
    return sheet.at(static_cast<int>(at.x * sheet.width), static_cast<int>(at.y * sheet.height)).a;
  };
  // The outline's corner less the frame's: taking away y -32 adds 32. A point 45 right and 30 down
  // inside the outline is (221, 78) in the frame and has to be drawn.
  EXPECT_GT(opacity(251 - 75 + 45, 16 + 32 + 30), 0);
  // Ten points left of the outline, and on the next line ten above it, the frame has to be clear.
  // Together the three points catch a cricket drawn out of place.
  EXPECT_EQ(opacity(251 - 75 - 10, 16 + 32 + 30), 0);
  EXPECT_EQ(opacity(251 - 75 + 45, 16 + 32 - 10), 0);
}

TEST_F(Pack, TheTelescopesPicturesHaveTheirSizesAndItsBlurredOnesAreBlurredCopies) {
  const auto store = load({"assets/module2/scene22", "assets/dynamic"});
  const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
  for (const auto& [name, expected] : {std::pair{"tele-mask", Size{440, 440}},
                                       {"tele-ring-out", Size{520, 520}},
                                       {"tele1", Size{120, 220}},
                                       {"tele2", Size{100, 200}},
                                       {"tele3", Size{80, 180}},
                                       {"lionsit", Size{100, 110}},
                                       {"lionstand2", Size{100, 110}},
                                       {"view", Size{1024, 768}},
                                       {"view2", Size{1024, 768}}}) {
    EXPECT_EQ(size(name), expected) << name;
  }
  // The same colours on the whole (weighed by opacity), with far fewer sharp steps from one pixel to the next.
  const auto measure = [&](const std::string& name) {
    const Pixels& pixels = store->getTexture(name)->source().requirePixels();
    // Colour counts only as far as it is opaque, so whatever colour is stored in clear pixels has
    // no effect. The result runs from 0 to 765, for opaque white.
    const auto weighed = [&](int x, int y) {
      const Rgba p = pixels.at(x, y);
      return (p.r + p.g + p.b) * p.a / 255.0;
    };
    double sum = 0;
    int steps = 0;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        sum += weighed(x, y);
        // A step is a change of more than 30 out of 765 between neighbours in a row, about 10 a
        // channel. The first column has no left neighbour and is skipped.
        if (x > 0 && std::abs(weighed(x, y) - weighed(x - 1, y)) > 30) ++steps;
      }
    }
    // The mean is divided by 3 as well, so it is on the scale of one channel, 0 to 255.
    return std::pair{sum / (3.0 * pixels.width * pixels.height), steps};
  };
  for (const auto& [sharp, blurred] : {std::pair{"view", "view2"}, {"lionsit", "lionsit2"}}) {
    const auto [sharpMean, sharpSteps] = measure(sharp);
    const auto [blurredMean, blurredSteps] = measure(blurred);
    EXPECT_NEAR(blurredMean, sharpMean, 3) << blurred;
    // Keeps the next check meaningful: a picture with few steps would have a tenth of about 0, and
    // no count can be below that.
    EXPECT_GT(sharpSteps, 100) << sharp;
    // If the sharp picture has 1250 steps, the blurred one may have at most 124.
    EXPECT_LT(blurredSteps, sharpSteps / 10) << blurred;
  }
}

// The scene's copy and the game centre's hold the same pictures.
TEST_F(Pack, TheArcheryPicturesHaveTheirLayoutSizesInBothFolders) {
  for (const char* folder : {"assets/module6/scene62", "assets/games/game62"}) {
    // Names the folder in any failure, as the same checks run for both.
    SCOPED_TRACE(folder);
    const auto store = load({folder});
    const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
    // Two strips and three tiles each cover the screen as they wrap round.
    EXPECT_GE(size("construction1").width, 1024);
    EXPECT_GE(size("construction2").width, 1024);
    // Two walls of 515 side by side make 1030, just over the screen's 1024.
    EXPECT_GE(size("wall").width, 515);
    EXPECT_GE(size("field").width, 516);
    EXPECT_GE(size("field").height, 513);
    EXPECT_GE(size("target-base").height, 101) << "the face's centre is 101 below its top";
    EXPECT_EQ(size("arrow"), (Size{120, 12}));
    for (const char* bar : {"progressbg", "progress"}) {
      EXPECT_GE(size(bar).width, 470) << bar;
      EXPECT_GE(size(bar).height, 30 + 51) << bar;
    }
    // The rider's two frames come first of the pictures named "king", and hold the bow.
    const auto frames = store->getTextures("king");
    // Asserted, because the next lines index the list. More than two may come back, as other
    // pictures' names also begin with "king".
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0], store->getTexture("king0"));
    EXPECT_EQ(frames[1], store->getTexture("king1"));
    EXPECT_GT(size("king0").width, 344);
    EXPECT_GT(size("king0").height, 164);

    // The face's rings change colour at 23 and 49 points from its centre and end at 70.
    ASSERT_EQ(size("target"), (Size{150, 150}));
    const Pixels& face = store->getTexture("target")->source().pixels;
    // Reads along the line going right from the centre of the 150-point face.
    const auto at = [&](int radius) { return face.at(75 + radius, 75); };
    // Each border is checked a few points to either side and not on it, where a smoothed edge
    // could have a mixed colour: 20 and 26 for the border at 23, 46 and 52 for the one at 49.
    EXPECT_NE(at(20), at(26));
    EXPECT_NE(at(46), at(52));
    // Both points lie in the outer ring, so there is no further border between them.
    EXPECT_EQ(at(52), at(66));
    EXPECT_GT(at(66).a, 0);
    EXPECT_EQ(at(73).a, 0);
  }
}

TEST_F(Pack, TheDishPicturesHaveTheirLayoutSizesAndTheFacesTheirChineseNamesInBothFolders) {
  for (const char* folder : {"assets/module3/scene33", "assets/games/game23"}) {
    SCOPED_TRACE(folder);
    const auto store = load({folder});
    const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
    EXPECT_EQ(size("dish-king-bg"), (Size{260, 330}));
    EXPECT_EQ(size("dish-jar"), (Size{220, 240}));
    for (int id = 1; id <= 8; ++id) EXPECT_EQ(size("dish" + std::to_string(id)), (Size{166, 138})) << id;
    EXPECT_GE(size("progress").width, 30 + 470) << "the bar is the part from x 30 on";
    EXPECT_GE(size("progress").height, 51);
    EXPECT_EQ(size("redAlert"), (Size{1024, 768}));
    EXPECT_GE(store->getTextures("flyMC").size(), 9u);
    // Both tables: the tiles stand in for the whole one.
    EXPECT_GE(size("dish-table").width, 1024);
    // The last tile starts at 17 * 59 = 1003, so it has to be at least 21 wide to reach the
    // screen's edge.
    EXPECT_GE(17 * 59 + size("dish-table2").width, 1024);
    EXPECT_EQ(size("dish-table2").height, size("dish-table").height);
    // The faces are frame sequences of one atlas, found by their names in UTF-8.
    for (const char* face : {"高兴", "无聊", "吃饭", "中毒"}) {
      const auto frames = store->getTextures(face);
      ASSERT_GE(frames.size(), 2u) << face;
      // The first frame found under the face's name has to be the one numbered 000, so the
      // sequence starts at its beginning.
      EXPECT_EQ(frames[0], store->getTexture(std::string(face) + "_000"));
      // Addresses are compared, not contents: a face packed into an atlas of its own would fail
      // even if it looked the same.
      EXPECT_EQ(&frames[0]->source(), &store->getTexture("高兴_000")->source()) << "one atlas";
    }
  }
}

// The breakfast table: the meal cards side by side without covering each other, a large card on the screen
// where it opens, reward buttons apart at their 113-point spacing, and the clips long enough for what they show.
TEST_F(Pack, TheBreakfastTablesPicturesFitTheirPlaces) {
  const auto store = load({"assets/module3/scene33"});
  const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
  EXPECT_EQ(size("table23"), (Size{1024, 311}));
  // The left edges of the four small cards.
  const double cardXs[] = {309, 435, 556, 650};
  for (int card = 1; card <= 4; ++card) {
    SCOPED_TRACE(card);
    const Size small = size("card" + std::to_string(card)), large = size("card" + std::to_string(card) + "b");
    EXPECT_GT(small.height, 0);
    // Cards count from 1, so cardXs[card] is the next card's edge: card 1 may be 435 - 309 = 126
    // wide and card 3 only 94. The fourth has no neighbour, and cardXs[4] would be past the end of
    // the array.
    if (card < 4) {
      EXPECT_LE(small.width, cardXs[card] - cardXs[card - 1]);
    }
    EXPECT_GT(large.width, 0);
    // Opened at (685, 53), a large card may be at most 339 wide and 715 high.
    EXPECT_LE(685 + large.width, 1024);
    EXPECT_LE(53 + large.height, 768);
    const Size choice = size("choose" + std::to_string(card));
    EXPECT_GT(choice.width, 0);
    // Leaves at least 3 points between buttons that are 113 apart.
    EXPECT_LE(choice.width, 110);
  }
  EXPECT_GE(store->getTextures("kingHungry").size(), 2u);
  EXPECT_GE(store->getTextures("kingFull").size(), 2u);
  EXPECT_GE(store->getTextures("liontalk").size(), 14u) << "frame 13 is held";
  for (const char* name : {"bg23", "kingBodyHungry", "chair", "kingBody", "food", "pin23", "pushbuttonhint"})
    EXPECT_GT(size(name).width, 0) << name;
}

TEST_F(Pack, TheCourtsOfficialFitsOnScreenWhereHeStopsAndTheRisingClipOutlastsTheKitchensProtest) {
  const auto court = load({"assets/module4/scene41"});
  // He stops at x 762, so he may be at most 262 wide.
  EXPECT_LE(sizeOf(court->getTexture("chancellor")).width, 1024 - 762);
  // Thirty frames at 12 a second last 2.5 s.
  const auto kitchen = load({"assets/module3/scene31"});
  // 12 frames a second, past the protest at 1 s.
  EXPECT_GE(kitchen->getTextures("kingDrag").size(), 30u);
}

// The mask game's pictures, in the stage's folder and the game centre's; only the stage has the next show.
TEST_F(Pack, TheMaskGamePicturesFitItsLayoutInBothFolders) {
  for (const char* folder : {"assets/module5/scene52", "assets/games/game42"}) {
    SCOPED_TRACE(folder);
    const auto store = load({folder});
    const auto size = [&](const std::string& name) { return sizeOf(store->getTexture(name)); };
    // The tray holds six slots 90 apart from y 190, behind masks of about 80.
    EXPECT_NEAR(size("head-bg").width, 106, 10);
    // Six slots of 90 take 540, which is also the lowest height that the tolerance of 20 lets
    // through.
    EXPECT_NEAR(size("head-bg").height, 560, 20);
    for (const char* cast : {"xiyou", "sanguo"}) {
      for (int type = 1; type <= 6; ++type) {
        const std::string name = std::string(cast) + "mask" + std::to_string(type);
        EXPECT_NEAR(size(name).width, 80, 10) << name;
        EXPECT_NEAR(size(name).height, 80, 10) << name;
        // Heads and bodies only have to exist, whatever their size; the masks are also measured.
        EXPECT_TRUE(store->hasTexture(std::string(cast) + "head" + std::to_string(type)));
        EXPECT_TRUE(store->hasTexture(std::string(cast) + "body" + std::to_string(type)));
      }
    }
    EXPECT_GE(size("progress").width, 500) << "shown through a clip from x 30, 470 wide";
    EXPECT_GE(size("progress").height, 51);
    for (const char* rail : {"railing1", "railing2", "railing3"}) EXPECT_EQ(size(rail).width, 1024) << rail;
    // Compares two truths: the stage's folder has to hold both pictures, and the game centre's may
    // not hold both.
    EXPECT_EQ(store->hasTexture("startShow") && store->hasTexture("startShow-light"),
              std::string(folder) == "assets/module5/scene52");
  }
}

// Makes three assets again from the manifest and compares them byte for byte with the files in the
// pack. Drawing, encoding and synthesis therefore may not depend on the time, a changing random
// seed or anything else that differs between runs.
TEST_F(Pack, TheSameManifestGivesTheSameBytes) {
  const auto font = Font::open(Assets::current().embeddedFont());
  int compared = 0;
  for (const Folder& folder : manifest) {
    for (const Asset& asset : folder.assets) {
      // Three names stand for the whole manifest.
      if (asset.name != "nextButton" && asset.name != "camera" && asset.name != "main") continue;
      const bool picture = asset.isPictorial();
      // Pictures are drawn and encoded as PNG, and anything else is synthesized as a sound, which
      // is why the file's ending is chosen by the same flag below.
      const Bytes again = picture ? encodePng(drawAsset(asset, 0, *font, "")) : synthesize(asset);
      EXPECT_TRUE(again == driver.files().read(folder.path + "/" + asset.name + (picture ? ".png" : ".wav")))
          << asset.name;
      ++compared;
    }
  }
  // Without this the test would pass if the names were gone from the manifest and nothing was
  // compared. It also fails if one of them is listed in a second folder.
  EXPECT_EQ(compared, 3);
}

// Uses no Pack fixture, as it needs only a manifest of its own in a temporary folder. ElementsAre
// wants exactly these three messages in this order, so "bird_collection_0" in the scene's folder
// must not be reported although it too begins with "bird".
TEST(Manifest, NamesThatAStoreWouldMixUpAreFound) {
  const TempFolder folder;
  folder.write("a.json", R"({"assets/common": [{"kind": "frames", "name": "bird", "count": 2, "size": [1, 1]},
                                               {"names": ["birdcage", "firstBird", "book", "book"], "size": [1, 1]}],
                             "assets/module1/scene11": [{"names": ["firstBird", "bird_collection_0"], "size": [1, 1]}]})");
  EXPECT_THAT(
      findCollisions(readManifest(folder.path())),
      ElementsAre(HasSubstr("\"birdcage\" would pass for a frame of \"bird\""),
                  HasSubstr("\"book\" is listed twice"), HasSubstr("scene11: \"firstBird\" is hidden")));
}

TEST_F(Pack, TheMapTableHasEveryPlaceAndTask) {
  const Json hotspots = load({"json/map.json"})->getObject("map")->at("hotspots");
  ASSERT_EQ(hotspots.size(), 38u);
  // One string for each of the six values that a spot's "goto" may start with, and the ids in the
  // table's order.
  std::vector<std::string> targets(6), order;
  int withoutEmptyLine = 0;
  for (const Json& spot : hotspots) {
    order.push_back(spot.at("id"));
    const auto [x, y, width, height] = spot.at("rect").get<std::array<double, 4>>();
    // Cutting the rectangle to the map's 1024 by 1344 must leave it unchanged, which holds only if
    // it lies wholly on the map.
    EXPECT_EQ((Rect{0, 0, 1024, 1344}.intersection({x, y, width, height})), (Rect{x, y, width, height}));
    // A spot without a type counts as type 1.
    EXPECT_TRUE(spot.value("type", 1) >= 1 && spot.value("type", 1) <= 6);
    // A spot has both a destination and a task or neither.
    EXPECT_EQ(spot.contains("goto"), spot.contains("task"));
    // Appends the id to the string of its destination, with no separator. at() throws for a
    // destination outside 0 to 5, so a bad number cannot write past the end.
    if (spot.contains("goto")) targets.at(spot["goto"].at(0)) += order.back();
    // Adds 1 for each tip that has no empty line in it; exactly one such tip is expected below.
    withoutEmptyLine += spot.at("tip").get<std::string>().find("\n\n") == std::string::npos;
  }
  EXPECT_THAT(targets, ElementsAre("13", "20", "7", "12", "6", "18"));
  EXPECT_EQ(withoutEmptyLine, 1);
  // The set drops repeats, so 38 entries mean that no id is used twice.
  EXPECT_EQ(std::set(order.begin(), order.end()).size(), 38u);
  EXPECT_EQ(order.front(), "20");
  EXPECT_EQ(order.back(), "38") << "it overlaps \"7\", which must take the tap";
  EXPECT_EQ(hotspots[9].at("offset"), Json::array({0, 20})) << "the garden point";
}

TEST_F(Pack, TheGuideTableReadsTheSameWithAndWithoutItsByteOrderMark) {
  // The pack's file has to start with the UTF-8 byte order mark, or the comparison below would no
  // longer show that loading copes with it.
  EXPECT_TRUE(driver.files().read("assets/guide/guide.json")->starts_with("\xEF\xBB\xBF"));
  // Copied, because the store that load() returns is a temporary and is let go at the end of this
  // line.
  const Json table = *load({"assets/guide/guide.json"})->getObject("guide");
  EXPECT_EQ(table, parseJson(readFile(SOURCE_DIR "/tests/fixtures/guide.json").value(), "fixture").value());
  const Json& steps = table.at("guide");
  // Asserted, because the loop indexes all eight steps.
  ASSERT_EQ(steps.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    // The fourth step is the only swipe: it alone has action 1, hand "T" and a "handPos". The hand
    // is the text "T" or "F" here, not a JSON boolean.
    const bool swipe = i == 3;
    EXPECT_EQ(steps[i].at("area").size(), 4u);
    EXPECT_EQ(steps[i].at("action"), swipe ? 1 : 0);
    EXPECT_EQ(steps[i].at("hand"), swipe ? "T" : "F");
    EXPECT_EQ(steps[i].contains("handPos"), swipe);
  }
}

TEST_F(Pack, TheBooksTablesHaveEveryCardAndSpread) {
  // Kept in a variable, as the cards below are a reference into a table that comes from this
  // store.
  const auto store = load({"json"});
  const Json& cards = store->getObject("collection")->at("source");
  EXPECT_EQ(cards.size(), 19u);
  for (const Json& card : cards) {
    EXPECT_FALSE(asText(card.at("name")).empty() || asText(card.at("explain")).empty());
    // The text has to begin with exactly ten spaces. Text made of spaces alone fails too, as the
    // search then finds nothing.
    EXPECT_EQ(asText(card.at("content")).find_first_not_of(' '), 10u);
  }

  std::vector<std::string> chapters;
  // The page numbers of all chapters' rows, joined by row type in reading order.
  std::map<std::string, std::string> pages;
  for (const Json& chapter : *store->getObject("catalogue")) {
    chapters.push_back(chapter.at("name"));
    for (const Json& row : chapter.at("items")) {
      // Goes through asText, as does the page, so that the value is compared as text.
      EXPECT_FALSE(asText(row.at("explain")).empty());
      pages[row.at("type")] += asText(row.at("page")) + " ";
    }
  }
  EXPECT_THAT(chapters, ElementsAre("晨起", "骑射", "早读", "早膳", "常朝", "休闲娱乐", "文物欣赏"));
  const std::string thirteen = "0 1 2 3 4 5 6 7 8 9 10 11 12 ";
  // Order and repeats count, since the numbers were joined as text. Types 0 and 2 list pages 0 to
  // 12 once each, and type 1 lists six pages, which makes 32 rows in all.
  EXPECT_EQ(pages,
            (std::map<std::string, std::string>{{"0", thirteen}, {"1", "0 2 4 7 9 10 "}, {"2", thirteen}}));
}

}  // namespace
}  // namespace engine

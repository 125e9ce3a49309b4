// Makes the stand-in asset pack; see ../README.md.
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "assetpack/generator/Artist.h"
#include "assetpack/generator/Synth.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/InstallList.h"

namespace {

using namespace assetpack;
using namespace engine;
namespace fs = std::filesystem;

// What each file of the pack holds, worked out when it is written.
using Files = std::map<fs::path, std::function<Bytes()>>;

std::function<Bytes()> holding(Bytes bytes) {
  return [bytes = std::move(bytes)] { return bytes; };
}

// Reads the file only when it is to be written. One that can't be read gives no bytes, which
// writeAll counts as a failure; so does a file that is truly empty.
std::function<Bytes()> copyOf(const fs::path& file) {
  return [file] { return readFile(file).value_or(""); };
}

// In rows, with a gap that keeps smoothing from reaching a neighbour.
void addAtlas(Files& files, const fs::path& base, const std::vector<NamedPicture>& pictures) {
  constexpr int gap = 2, maxWidth = 2048;
  std::vector<std::pair<int, int>> corners;
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" +
                    base.filename().string() + ".png\">\n";
  int x = 0, y = 0;
  Size size;
  for (const auto& [name, pixels] : pictures) {
    // A new row starts below everything placed so far, not just below the last picture, so a tall
    // one is not overlapped. Widths of 1000, 1000 and 100 put the third on a new row, as 2004 +
    // 100 passes 2048. A picture wider than that gets a row to itself and widens the sheet; the
    // test of x keeps it from leaving an empty row first.
    if (x > 0 && x + pixels.width > maxWidth) x = 0, y = size.height + gap;
    corners.emplace_back(x, y);
    xml += "  <SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(pixels.width) + "\" height=\"" + std::to_string(pixels.height) +
           "\"/>\n";
    size = {std::max(size.width, x + pixels.width), std::max(size.height, y + pixels.height)};
    x += pixels.width + gap;
  }
  // Only now is the size known, hence the second pass over the pictures, with the corners kept
  // from the first.
  Pixels sheet(size.width, size.height);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Pixels& pixels = pictures[i].pixels;
    for (int row = 0; row < pixels.height; ++row) {
      std::copy_n(&pixels.at(0, row), pixels.width, &sheet.at(corners[i].first, corners[i].second + row));
    }
  }
  files[base.string() + ".png"] = [sheet = std::move(sheet)] { return encodePng(sheet); };
  files[base.string() + ".xml"] = holding(xml + "</TextureAtlas>\n");
}

Bytes describeClip(const Asset& clip) {
  Json description{{"atlas", clip.name}};
  for (const char* field : {"frameCount", "origin", "labels"}) {
    if (!clip[field].is_null()) description[field] = clip[field];
  }
  return toJsonText(description) + "\n";
}

// Gives the folder's pictures, for its contact sheet.
std::vector<NamedPicture> addFolder(Files& files, const Folder& folder, Font& font, const fs::path& tables) {
  std::vector<NamedPicture> all;
  std::map<std::string, std::vector<NamedPicture>> atlases;
  for (const Asset& asset : folder.assets) {
    const std::string base = folder.path + "/" + asset.name;
    if (!asset.isPictorial()) {
      // Holds a reference into the manifest, which must outlive writeAll and stay unchanged until
      // then.
      files[base + ".wav"] = [&asset] { return synthesize(asset); };
      continue;
    }
    if (asset.kind == Kind::Clip) files[base + ".json"] = holding(describeClip(asset));
    // Frames and clips get a sheet named after themselves by default; a picture gets its own file
    // unless it names an atlas, which several assets may share.
    const std::string atlas = asText(asset["atlas"], asset.kind == Kind::Picture ? "" : asset.name);
    for (int i = 0; i < asset.count; ++i) {
      // Valid only until the next emplace_back, which may move the pictures; the functions below
      // therefore copy the pixels.
      const auto& picture =
          all.emplace_back(NamedPicture{asset.textureName(i), drawAsset(asset, i, font, tables)});
      if (!atlas.empty()) {
        atlases[atlas].push_back(picture);
      } else if (asBool(asset["jpeg"])) {
        files[base + ".jpg"] = [pixels = picture.pixels] { return encodeJpeg(pixels); };
      } else {
        files[base + ".png"] = [pixels = picture.pixels] { return encodePng(pixels); };
      }
    }
  }
  for (const auto& [name, pictures] : atlases) addAtlas(files, fs::path(folder.path) / name, pictures);
  return all;
}

// Gives the lines of the install list, in the order of `files`.
std::string writeAll(const Files& files, const fs::path& output) {
  std::vector<const Files::value_type*> queue;
  for (const auto& file : files) {
    fs::create_directories((output / file.first).parent_path());
    queue.push_back(&file);
  }
  std::vector<std::string> lines(queue.size());
  std::atomic<std::size_t> next = 0;
  std::atomic<bool> failed = false;
  const auto work = [&] {
    // Each index goes to one thread, which writes only its own line; so the lines need no lock and
    // keep the order of `files`, whichever thread ends first.
    for (std::size_t i; (i = next++) < queue.size();) {
      // Encoding and synthesis happen here, in parallel, and the bytes are let go after each file.
      const Bytes bytes = queue[i]->second();
      std::ofstream file(output / queue[i]->first, std::ios::binary);
      // The flush brings out a write error, such as a full disk, before the test.
      if (bytes.empty() || !(file << bytes << std::flush)) failed = true;
      lines[i] = installListLine(queue[i]->first.generic_string(), bytes);
    }
  };
  std::vector<std::jthread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& thread : threads) thread = std::jthread(work);
  // Joins the threads; `lines` is complete and `failed` final only after this.
  threads.clear();
  if (failed) throw std::runtime_error("cannot write all files into " + output.string());
  std::string list;
  for (const auto& line : lines) list += line;
  return list;
}

// Collects the whole pack in `files` before it removes or writes any file, so that a bad manifest
// or a missing font stops the run with the former pack still in place.
void generate(const fs::path& source, const fs::path& fontFile, const fs::path& output,
              const fs::path& sheets) {
  const Manifest manifest = readManifest(source / "manifest");
  const auto collisions = findCollisions(manifest);
  for (const auto& line : collisions) std::cerr << line << '\n';
  if (!collisions.empty()) throw std::runtime_error("the manifest has colliding names");
  const auto font = Font::open(fontFile);
  if (!font) throw std::runtime_error("no font");

  const fs::path tables = source / "tables";
  Files files{{"resources/font", copyOf(fontFile)}};
  for (const auto& table : fs::recursive_directory_iterator(tables)) {
    if (table.is_regular_file()) files[table.path().lexically_relative(tables)] = copyOf(table);
  }
  Files contactSheets;
  for (const Folder& folder : manifest) {
    fs::create_directories(output / folder.path);
    const auto pictures = addFolder(files, folder, *font, tables);
    if (sheets.empty() || pictures.empty()) continue;
    std::string name = folder.path;
    std::ranges::replace(name, '/', '-');
    contactSheets[name + ".png"] = [sheet = drawContactSheet(pictures, *font)] { return encodePng(sheet); };
  }

  // The list of generated files lets a later run remove what the manifest has dropped, and nothing else,
  // and the game tell a damaged install. It is written last: the build takes it as the sign of a complete
  // pack.
  const fs::path listFile = output / installListName;
  if (const auto earlier = fs::exists(listFile) ? readFile(listFile) : std::nullopt) {
    for (const auto& file : parseInstallList(*earlier)) {
      if (!files.contains(file.address)) fs::remove(output / file.address);
    }
  }
  // If writeAll throws, no former list may stand beside half-written files.
  fs::remove(listFile);
  const std::string list = writeAll(files, output);
  // The lines of the sheets are dropped, as they are no part of the pack. A failure here still
  // leaves the pack without its list.
  writeAll(contactSheets, sheets);
  if (!(std::ofstream(listFile, std::ios::binary) << list << std::flush))
    throw std::runtime_error("cannot write " + listFile.string());
}

}  // namespace

// Exit code 2 tells of a wrong number of arguments, 1 of a failed run. Without the last argument
// its path is empty, which turns the contact sheets off.
int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "Usage: " << argv[0] << " ASSETPACK_DIR FONT_FILE OUTPUT_DIR [CONTACT_SHEET_DIR]\n";
    return 2;
  }
  try {
    generate(argv[1], argv[2], argv[3], argc == 5 ? argv[4] : "");
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}

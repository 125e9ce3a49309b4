/*
 * Resolves a font name to an opened font and keeps the result by file, so names that share a file
 * share one Font. When a file fails to open, find asks systemChineseFont for a file and face and
 * stores that font under the path that failed, so the installed fonts are searched at most once
 * per path.
 */
#include "engine/text/Fonts.h"

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine {

Font* Fonts::find(const std::string& name) {
  const auto registered = files_.find(name);
  const auto& file = registered == files_.end() ? fallback_ : registered->second;
  // The entry exists before the open is tried. A failure therefore stays cached as a null pointer,
  // and later calls return it without another attempt or log line.
  const auto [entry, isNew] = opened_.try_emplace(file);
  if (!isNew) return entry->second.get();

  entry->second = Font::open(file);
  if (entry->second) return entry->second.get();
  if (const auto system = systemChineseFont()) {
    entry->second = Font::open(system->first, system->second);
    logWarning(LogCategory::Render, "the font ", file.string(), " cannot be opened, so texts are drawn in ",
               system->first.string(), entry->second ? "" : ", which cannot be opened either");
  } else {
    logWarning(LogCategory::Render, "the font ", file.string(),
               " cannot be opened and the system has no Chinese font: texts show nothing");
  }
  return entry->second.get();
}

std::optional<std::pair<std::filesystem::path, int>> systemChineseFont() {
  // A configuration of its own, dropped afterwards, leaves nothing of fontconfig's behind.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<std::pair<std::filesystem::path, int>> found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    FcCharSet* characters = nullptr;
    int face = 0;
    // The match is only the nearest face: it may have no Chinese at all.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
        FcCharSetHasChar(characters, U'中') && FcCharSetHasChar(characters, U'皇')) {
      // The result is ignored: a pattern without an index leaves the face at 0.
      FcPatternGetInteger(match, FC_INDEX, 0, &face);
      // The string belongs to the pattern, so it is copied into a path before the pattern is
      // destroyed.
      found.emplace(reinterpret_cast<const char*>(file), face);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

}  // namespace engine

/*
 * Maps save styles to file extensions, file names and the save dialog's type filter, tells a style
 * from a path's ending, and writes a style's bytes in one atomic step.
 */
#include "export/output_file.h"

#include "export/export_text.h"
#include "platform/utf8.h"

namespace talvoren {

std::string_view outputExtension(int saveStyle) {
  switch (saveStyle) {
    case kPlainTextStyle:
      return ".txt";
    case kWebVttStyle:
      return ".vtt";
    case kAssStyle:
      return ".ass";
    case kLrcStyle:
      return ".lrc";
    case kJsonStyle:
      return ".json";
    default:
      // SubRip and every style value outside the six.
      return ".srt";
  }
}

std::string outputFileName(std::string_view draftName, int saveStyle) {
  return std::string(draftName) + std::string(outputExtension(saveStyle));
}

std::string outputFilePath(std::string_view saveFolder, std::string_view draftName, int saveStyle) {
  return std::string(saveFolder) + outputFileName(draftName, saveStyle);
}

namespace {

// Styles 0 to 5, the style constants of export_text.h.
constexpr int kStyleCount = 6;

// What the dialog's type list calls a style's files: "字幕文件(*.srt)".
std::string typeDescription(int saveStyle) {
  const auto kind = [&]() -> std::string_view {
    switch (saveStyle) {
      case kPlainTextStyle:
        return "文本文件";
      case kWebVttStyle:
        return "WebVTT 字幕文件";
      case kAssStyle:
        return "ASS 字幕文件";
      case kLrcStyle:
        return "LRC 歌词文件";
      case kJsonStyle:
        return "JSON 文件";
      default:
        return "字幕文件";
    }
  };
  // Appended piece by piece: GCC 12 sees a false overlap in a short literal + string.
  std::string text(kind());
  text.append("(*").append(outputExtension(saveStyle)).append(")");
  return text;
}

std::string typeFilter(int saveStyle) {
  std::string filter = typeDescription(saveStyle);
  // Description and pattern are joined by "|", as in "...(*.srt)|*.srt".
  filter.append("|*").append(outputExtension(saveStyle));
  return filter;
}

}  // namespace

std::optional<int> styleOfFileName(std::string_view path) {
  for (int style = 0; style < kStyleCount; ++style) {
    const std::string_view extension = outputExtension(style);
    // The path must be longer than the extension, so ".srt" alone names no style; ASCII case is
    // ignored, so "A.SRT" gives style 1.
    if (path.size() > extension.size() &&
        equalIgnoringAsciiCase(path.substr(path.size() - extension.size()), extension)) {
      return style;
    }
  }
  return std::nullopt;
}

SaveAsOffer saveAsOffer(std::string_view draftName, int saveStyle) {
  // Every style outside the six is saved as SubRip.
  const int current = saveStyle >= 0 && saveStyle < kStyleCount ? saveStyle : kSubRipStyle;
  std::string filter = typeFilter(current);
  for (int style = 0; style < kStyleCount; ++style) {
    // The current style's filter comes first, then the others in style order.
    if (style != current) filter.append("|").append(typeFilter(style));
  }
  // The default extension goes without its dot, as in "srt".
  return {std::string(outputExtension(current).substr(1)), filter,
          outputFileName(draftName, current)};
}

FileWriteResult writeExportFile(const std::string& path, std::span<const SubtitleRow> rows,
                                int saveStyle, const DraftCanvas& canvas) {
  // The whole file is built in memory first, then written in one step.
  return writeFileAtomically(path, exportFileBytes(rows, saveStyle, canvas));
}

}  // namespace talvoren

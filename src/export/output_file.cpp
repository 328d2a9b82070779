#include "export/output_file.h"

#include "export/export_text.h"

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
      return ".srt";
  }
}

std::string outputFileName(std::string_view draftName, int saveStyle) {
  return std::string(draftName) + std::string(outputExtension(saveStyle));
}

std::string outputFilePath(std::string_view saveFolder, std::string_view draftName, int saveStyle) {
  return std::string(saveFolder) + outputFileName(draftName, saveStyle);
}

SaveAsOffer saveAsOffer(std::string_view draftName, int saveStyle) {
  const std::string extension(outputExtension(saveStyle).substr(1));
  const std::string pattern = "*." + extension;
  const auto offer = [&](std::string_view kind) {
    return SaveAsOffer{extension, std::string(kind) + "(" + pattern + ")", pattern,
                       outputFileName(draftName, saveStyle)};
  };
  switch (saveStyle) {
    case kPlainTextStyle:
      return offer("文本文件");
    case kWebVttStyle:
      return offer("WebVTT 字幕文件");
    case kAssStyle:
      return offer("ASS 字幕文件");
    case kLrcStyle:
      return offer("LRC 歌词文件");
    case kJsonStyle:
      return offer("JSON 文件");
    default:
      return offer("字幕文件");
  }
}

FileWriteResult writeExportFile(const std::string& path, std::span<const SubtitleRow> rows,
                                int saveStyle, const DraftCanvas& canvas) {
  return writeFileAtomically(path, exportFileBytes(rows, saveStyle, canvas));
}

}  // namespace talvoren

#include "export/output_file.h"

#include "export/export_text.h"

namespace talvoren {

std::string_view outputExtension(int saveStyle) {
  return saveStyle == kPlainTextStyle ? ".txt" : ".srt";
}

std::string outputFileName(std::string_view draftName, int saveStyle) {
  return std::string(draftName) + std::string(outputExtension(saveStyle));
}

std::string outputFilePath(std::string_view saveFolder, std::string_view draftName, int saveStyle) {
  return std::string(saveFolder) + outputFileName(draftName, saveStyle);
}

SaveAsOffer saveAsOffer(std::string_view draftName, int saveStyle) {
  if (saveStyle == kPlainTextStyle) {
    return {"txt", "文本文件(*.txt)", "*.txt", outputFileName(draftName, saveStyle)};
  }
  return {"srt", "字幕文件(*.srt)", "*.srt", outputFileName(draftName, saveStyle)};
}

FileWriteResult writeExportFile(const std::string& path, std::span<const SubtitleRow> rows,
                                int saveStyle) {
  return writeFileAtomically(path, exportFileBytes(rows, saveStyle));
}

}  // namespace talvoren

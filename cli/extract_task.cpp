#include "extract_task.h"

#include <exception>
#include <functional>
#include <map>
#include <new>
#include <vector>

#include "draft_extraction.h"
#include "draft_paths.h"
#include "drafts/draft_folders.h"
#include "drafts/draft_reading.h"
#include "drafts/draft_timelines.h"
#include "drafts/editor_files.h"
#include "ordered_jobs.h"
#include "output_refusal.h"
#include "platform/console_output.h"
#include "platform/file_identity.h"
#include "platform/file_write.h"
#include "platform/system_message.h"
#include "reporter.h"

namespace talvoren::cli {
namespace {

// The output files are made again from their drafts at will; a flush to the disk per file would
// cost a batch of small drafts more than reading them.
constexpr FileFlush kOutputFlush = FileFlush::byTheSystem;

struct DraftJob {
  std::string folder;        // as readDraftFolder takes it
  std::string file;          // the draft file named on the command line, "" for the folder's
  std::string subject;       // how messages name the draft
  std::string name;          // names the output file
  std::string output;        // file path, or kStandardOutput
  std::string knownProblem;  // found before reading: the draft is not read at all
  DraftExtraction result;
  std::string timelineId = {};  // another timeline of the project; "" for the main one
  std::string warning = {};     // said before the draft's files are written or refused
};

std::vector<DraftJob> draftsOfRoots(const CommandLine& line, Reporter& reporter) {
  std::vector<DraftJob> jobs;
  for (const std::string& root : line.operands) {
    const std::string folder = withoutTrailingSeparators(root);
    if (!folderExists(folder)) {
      reporter.problem(root, notAFolderProblem(root));
      continue;
    }
    if (holdsDraftDocument(folder)) {
      reporter.problem(isADraftText(root) + "; leave out --all");
      continue;
    }
    const std::size_t before = jobs.size();
    for (const DraftFolder& draft : listDraftFolders(fullFolderText(root))) {
      // The run's own output folder is no draft, though it may stand among them; a draft chosen
      // as the output folder is still one, and takes its own subtitle files.
      if (!line.outputFolder.empty() && sameFolder(draft.path, line.outputFolder) &&
          !holdsDraftDocument(draft.path)) {
        continue;
      }
      jobs.push_back({draft.path, {}, draft.path, draft.name, {}, {}, {}});
    }
    if (jobs.size() == before) reporter.problem(noDraftsText(root));
  }
  return jobs;
}

std::vector<DraftJob> namedDrafts(const CommandLine& line) {
  std::vector<DraftJob> jobs;
  for (const std::string& operand : line.operands) {
    if (!namesAFile(operand)) {
      jobs.push_back(
          {withoutTrailingSeparators(operand), {}, operand, folderName(operand), {}, {}, {}});
      continue;
    }
    // A draft's own file: read as named, the output named after its folder.
    const std::string folder = folderOfFile(operand), name = folderName(operand);
    DraftJob job{folder, operand, operand, folderName(folder), {}, {}, {}};
    if (const std::string special = specialFileProblem(operand); !special.empty()) {
      job.knownProblem = special;
    } else if (name != kDraftFileName && name != kDraftInfoFileName) {
      job.knownProblem = std::string("is a file, not a draft folder (nor its ") + kDraftFileName +
                         " or " + kDraftInfoFileName + ")";
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// Each draft folder's job followed by one for each other live timeline of its project.
std::vector<DraftJob> withOtherTimelines(std::vector<DraftJob> jobs) {
  std::vector<DraftJob> all;
  for (DraftJob& job : jobs) {
    const bool project = job.file.empty() && job.knownProblem.empty() && !job.name.empty();
    const ProjectTimelines timelines = project ? projectTimelines(job.folder) : ProjectTimelines{};
    const std::vector<TimelineFileName> names = timelineFileNames(job.name, timelines.others);
    const std::string folder = job.folder, subject = job.subject;
    all.push_back(std::move(job));
    for (std::size_t i = 0; i < names.size(); ++i) {
      DraftJob timeline;
      timeline.folder = folder;
      timeline.subject = timelineRowName(subject, timelines.others[i].name);
      timeline.name = names[i].fileName;
      timeline.timelineId = names[i].id;
      all.push_back(std::move(timeline));
    }
  }
  return all;
}

// Gives each draft its output file (with one file per text track, the name the tracks' files are
// made from).
void assignOutputs(std::vector<DraftJob>& jobs, const CommandLine& line) {
  for (DraftJob& job : jobs) {
    if (!line.outputFile.empty()) {
      job.output = line.outputFile;
    } else if (job.name.empty()) {
      job.knownProblem = "the folder has no name to give its output file";
    } else {
      job.output = outputPath(line.outputFolder, job.name, line.format);
    }
  }
}

// The files the run has written so far, by the name the system compares (without regard to letter
// case on Windows and macOS), each with its draft.
using ClaimedOutputs = std::map<std::string, const DraftJob*>;

// The draft's output files that an earlier draft of the run has written, in a cause that names
// them; "" for none. A draft whose files are another's is not written at all, so that no draft's
// subtitles silently replace another's.
std::string clashOf(const std::vector<std::string>& outputs, const ClaimedOutputs& claimed) {
  std::string names;
  const DraftJob* earlier = nullptr;
  std::size_t clashes = 0;
  for (const std::string& output : outputs) {
    const auto found = claimed.find(fileNameKey(output));
    if (found == claimed.end()) continue;
    names += (clashes++ == 0 ? "" : ", ") + output;
    earlier = found->second;
  }
  if (clashes == 0) return {};
  return (clashes == 1 ? "its output file " + names + " is that of "
                       : "its output files " + names + " are those of ") +
         earlier->subject + " already; not written";
}

// Why none of the draft's files is written: one of them is no place to write, or is another
// draft's. "" when all may be written.
std::string deliveryProblem(const DraftJob& job, const std::vector<std::string>& outputs,
                            const ClaimedOutputs& claimed) {
  for (const std::string& output : outputs) {
    if (output == kStandardOutput) continue;
    if (std::string refusal = outputRefusal(output, job.folder, job.file); !refusal.empty()) {
      return refusal;
    }
  }
  return clashOf(outputs, claimed);
}

void deliver(DraftJob& job, const CommandLine& line, ClaimedOutputs& claimed, Reporter& reporter) {
  if (!job.warning.empty()) reporter.warning(job.subject, job.warning);
  if (!job.result.warning.empty()) reporter.warning(job.subject, job.result.warning);
  if (!job.knownProblem.empty()) return reporter.problem(job.subject, job.knownProblem);
  if (!job.result.ok) return reporter.problem(job.subject, job.result.problem);
  std::vector<std::string> outputs;
  for (const ExtractedFile& file : job.result.files) {
    outputs.push_back(file.track == 0
                          ? job.output
                          : outputPath(line.outputFolder, job.name, line.format, file.track));
  }
  if (const std::string problem = deliveryProblem(job, outputs, claimed); !problem.empty()) {
    job.result = {};
    return reporter.problem(job.subject, problem);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const std::string& output = outputs[i];
    const Bytes& bytes = job.result.files[i].bytes;
    if (output == kStandardOutput) {
      if (const FileWriteResult written = writeToStreamSayingWhy(StandardStream::output, bytes);
          !written.ok) {
        reporter.problem(job.subject, "cannot write to standard output: " + written.reason);
      }
      continue;
    }
    claimed.emplace(fileNameKey(output), &job);
    if (const FileWriteResult written = writeFileAtomically(output, bytes, kOutputFlush);
        !written.ok) {
      reporter.problem(job.subject, "cannot write " + output + ": " + written.reason);
    }
  }
  job.result = {};  // a batch keeps only the drafts in flight
}

// Runs one draft's step; what it throws becomes the draft's problem (`what`, then why), so that no
// exception leaves a worker (which would end the process) or the delivery (ending the batch).
std::string problemThrownBy(const char* what, const std::function<void()>& step) {
  try {
    step();
    return {};
  } catch (const std::bad_alloc&) {
    return what + (": " + outOfMemoryMessage());
  } catch (const std::exception& error) {
    return what + (": " + std::string(error.what()));
  } catch (...) {
    return what + std::string(": an unknown failure");
  }
}

}  // namespace

int runExtract(const CommandLine& line) {
  Reporter reporter;
  removeTemporaryFilesOnInterrupt();
  if (!line.outputFolder.empty()) {
    if (const std::string problem = madeFolderProblem(line.outputFolder); !problem.empty()) {
      reporter.problem(line.outputFolder, problem);
      return 1;
    }
  }
  std::vector<DraftJob> jobs = line.allDrafts ? draftsOfRoots(line, reporter) : namedDrafts(line);
  if (line.allTimelines) jobs = withOtherTimelines(std::move(jobs));
  assignOutputs(jobs, line);
  ClaimedOutputs claimed;
  reporter.showProgress(jobs.size() > 1 && streamIsTerminal(StandardStream::error));
  runInOrder(
      jobs.size(), jobsFor(line.jobs, jobs.size()),
      [&](std::size_t i) {
        DraftJob& job = jobs[i];
        if (!job.knownProblem.empty()) return;
        const std::string thrown = problemThrownBy("cannot read the draft", [&] {
          job.result = extractDraft(
              job.folder, job.file,
              {line.format, line.unixText, line.choices, line.allDrafts, line.correctionsFolder},
              job.timelineId);
          if (job.file.empty() && job.timelineId.empty())
            job.warning = projectFileWarning(job.folder, projectTimelines(job.folder));
        });
        if (!thrown.empty()) job.result = {false, {}, thrown};
      },
      [&](std::size_t i) {
        const std::string thrown = problemThrownBy(
            "cannot write its file", [&] { deliver(jobs[i], line, claimed, reporter); });
        if (!thrown.empty()) reporter.problem(jobs[i].subject, thrown);
        reporter.progress(i + 1, jobs.size());
      });
  return reporter.anyProblem() ? 1 : 0;
}

}  // namespace talvoren::cli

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
#include "escaped_field.h"
#include "ordered_jobs.h"
#include "platform/console_output.h"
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
};

std::vector<DraftJob> draftsOfRoots(const CommandLine& line, Reporter& reporter) {
  std::vector<DraftJob> jobs;
  for (const std::string& root : line.operands) {
    const std::string folder = withoutTrailingSeparators(root);
    if (!folderExists(folder)) {
      reporter.problem(root, notAFolderProblem(root));
      continue;
    }
    if (holdsDraftFile(folder)) {
      reporter.problem(escapedField(root) + " is a draft; leave out --all");
      continue;
    }
    const std::size_t before = jobs.size();
    for (const DraftFolder& draft : listDraftFolders(fullFolderText(root))) {
      // The run's own output folder is no draft, though it may stand among them.
      if (!line.outputFolder.empty() && sameFolder(draft.path, line.outputFolder)) continue;
      jobs.push_back({draft.path, {}, draft.path, draft.name, {}, {}, {}});
    }
    if (jobs.size() == before) reporter.problem("no drafts in " + escapedField(root));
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

// Gives each draft its output; a draft whose file another draft of the run already claims is
// refused, so that no draft's subtitles silently replace another's.
void assignOutputs(std::vector<DraftJob>& jobs, const CommandLine& line) {
  std::map<std::string, const DraftJob*> claimed;
  for (DraftJob& job : jobs) {
    if (!line.outputFile.empty()) {
      job.output = line.outputFile;
      continue;
    }
    if (job.name.empty()) {
      job.knownProblem = "the folder has no name to give its output file";
      continue;
    }
    job.output = outputPath(line.outputFolder, job.name, line.format);
    const auto [earlier, fresh] = claimed.emplace(job.output, &job);
    if (!fresh) {
      job.knownProblem = "its output file " + job.output + " is that of " +
                         earlier->second->subject + " already; not written";
    }
  }
}

void deliver(DraftJob& job, const CommandLine& line, Reporter& reporter) {
  if (!job.knownProblem.empty()) return reporter.problem(job.subject, job.knownProblem);
  if (!job.result.ok) return reporter.problem(job.subject, job.result.problem);
  for (const ExtractedFile& file : job.result.files) {
    const std::string output =
        file.track == 0 ? job.output
                        : outputPath(line.outputFolder, job.name, line.format, file.track);
    if (output == kStandardOutput) {
      if (const FileWriteResult written =
              writeToStreamSayingWhy(StandardStream::output, file.bytes);
          !written.ok) {
        reporter.problem(job.subject, "cannot write to standard output: " + written.reason);
      }
    } else if (const FileWriteResult written =
                   writeFileAtomically(output, file.bytes, kOutputFlush);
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
  assignOutputs(jobs, line);
  reporter.showProgress(jobs.size() > 1 && streamIsTerminal(StandardStream::error));
  runInOrder(
      jobs.size(), jobsFor(line.jobs, jobs.size()),
      [&](std::size_t i) {
        DraftJob& job = jobs[i];
        if (!job.knownProblem.empty()) return;
        const std::string thrown = problemThrownBy("cannot read the draft", [&] {
          job.result = extractDraft(job.folder, job.file,
                                    {line.format, line.unixText, line.choices, line.allDrafts});
        });
        if (!thrown.empty()) job.result = {false, {}, thrown};
      },
      [&](std::size_t i) {
        const std::string thrown =
            problemThrownBy("cannot write its file", [&] { deliver(jobs[i], line, reporter); });
        if (!thrown.empty()) reporter.problem(jobs[i].subject, thrown);
        reporter.progress(i + 1, jobs.size());
      });
  return reporter.anyProblem() ? 1 : 0;
}

}  // namespace talvoren::cli

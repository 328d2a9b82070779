/*
 * Saves a list of drafts on a worker thread and hands results back through a mailbox whose
 * callback runs on the user-interface thread. Each draft adds to a shared outcome and to report
 * lines. After the last draft, the report file is written or removed and the record stored. A post
 * follows each draft, and a final one after `ended_` is set passes the outcome, or a caught
 * exception, to the user-interface thread once.
 */
#include "app/draft_batch_save.h"

#include "corrections/corrected_reading.h"
#include "desktop/save_status.h"
#include "export/output_file.h"
#include "gui/failure_barrier.h"
#include "json/json_document.h"
#include "platform/file_remove.h"
#include "write_rule/write_rule.h"

namespace talvoren::app {

DraftBatchSave::DraftBatchSave(BatchTarget target, std::vector<BatchDraft> drafts,
                               std::function<void(size_t, size_t)> onProgress,
                               std::function<void(const BatchOutcome&)> onFinished)
    : target_(std::move(target)),
      drafts_(std::move(drafts)),
      onProgress_(std::move(onProgress)),
      onFinished_(std::move(onFinished)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      finished_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      mailbox_([this] { takeMail(); }) {
  // Started last, once the events and mailbox it uses exist; the init-capture copies the probe, so
  // a test changing it later leaves this batch alone.
  thread_ = std::thread([this, probe = batchSaveProbe()] { save(probe); });
}

DraftBatchSave::~DraftBatchSave() {
  SetEvent(stop_.get());
  if (thread_.joinable()) thread_.join();
}

void DraftBatchSave::save(const Probe& probe) {
  BatchOutcome outcome;
  std::vector<std::string> report;
  try {
    for (size_t index = 0; index < drafts_.size(); ++index) {
      if (probe) probe(index, stop_.get());
      // Checked after the probe, so a test may signal stop before a given draft; a stopped batch
      // returns with no report, no final store and no final post.
      if (stopRequested()) return;
      saveOne(drafts_[index], outcome, report);
      done_ = index + 1;
      // Kept as the batch goes, so that a batch cut short loses few of the files it wrote.
      if (target_.record && done_ % 50 == 0) target_.record->store();
      mailbox_.post();
    }
    writeReport(report, outcome);
    if (target_.record) target_.record->store();
  } catch (...) {
    const std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
  }
  {
    const std::lock_guard lock(mutex_);
    outcome_ = outcome;
  }
  // Set only after outcome_ is published under the lock, so takeMail reads a complete outcome once
  // it sees ended_.
  ended_ = true;
  mailbox_.post();
}

// A report of an earlier batch would name drafts this one saved: with nothing to report it goes.
// It is written where the saves may write, and noted with them, so that the next batch may replace
// it in a draft folder too.
void DraftBatchSave::writeReport(const std::vector<std::string>& report, BatchOutcome& outcome) {
  const std::string path = target_.saveFolder + kBatchReportFileName;
  if (report.empty()) {
    removeFile(path);
    return;
  }
  if (const WritePlace place = writePlace(path, {}, {Writer::Kind::program, target_.record});
      !place.mayWrite()) {
    outcome.reportFailure = refusalReason(place);
    return;
  }
  const std::string bytes = batchReportBytes(report);
  const FileWriteResult written = writeFileAtomically(path, bytes);
  outcome.reportWritten = written.ok;
  outcome.reportFailure = written.reason;
  if (written.ok && target_.record) target_.record->noteWritten(path, bytes);
}

// A draft that gave no rows writes nothing: its file may hold what an earlier save wrote.
void DraftBatchSave::saveOne(const BatchDraft& draft, BatchOutcome& outcome,
                             std::vector<std::string>& report) {
  JsonDocument document;
  const CorrectedReading corrected =
      readCorrectedDraft(draft.path, draft.timelineId, document, target_.corrections);
  const DraftReading& reading = corrected.reading;
  if (reading.rows.empty()) {
    countUnsaved(outcome, reading);
    report.push_back(batchUnreadableLine(draft.name, reading));
    return;
  }
  const DraftSaveResult result =
      saveDraftIntoFolder(target_, draft.name, reading, target_.record, &claimed_, {draft.path});
  if (result.refused) {
    ++outcome.failedWrites;
    report.push_back(batchRefusedLine(draft.name, result));
    return;
  }
  for (const SaveFile& file : result.kept) {
    const std::string fileName =
        partFileName(draft.name, file.track, outputExtension(target_.style));
    if (file.keptBecause == KeptBecause::clash) {
      ++outcome.clashes;
      report.push_back(batchClashLine(draft.name, fileName));
      continue;
    }
    // Each kept file counts once, as a clash or in keptNotOurs or keptEdits, with one report line.
    ++(file.keptBecause == KeptBecause::notOurs ? outcome.keptNotOurs : outcome.keptEdits);
    report.push_back(batchKeptFileLine(fileName, file.keptBecause));
  }
  if (result.nothingToSave()) {
    ++outcome.nothingChosen;
    report.push_back(batchNothingChosenLine(draft.name));
    return;
  }
  if (result.failed.empty()) {
    // Counted as saved only when nothing failed and no file was kept back.
    if (result.kept.empty()) ++outcome.saved;
    return;
  }
  // One count per draft however many of its files failed, but one report line per failed file.
  ++outcome.failedWrites;
  for (const SaveFile& file : result.failed) {
    report.push_back(batchFailedWriteLine(file.path, file.reason));
  }
}

void DraftBatchSave::takeMail() {
  // Once the end is reported, later mail does nothing, so onFinished runs at most once.
  if (reported_) return;
  if (!ended_) {
    onProgress_(done_, drafts_.size());
    return;
  }
  reported_ = true;
  BatchOutcome outcome;
  std::exception_ptr failure;
  {
    const std::lock_guard lock(mutex_);
    outcome = outcome_;
    failure = failure_;
  }
  if (failure) {
    gui::reportFailure(failure);
  } else {
    onFinished_(outcome);
  }
  // Signalled only after the outcome or failure has been handed on.
  SetEvent(finished_.get());
}

DraftBatchSave::Probe& batchSaveProbe() {
  static DraftBatchSave::Probe probe;
  return probe;
}

}  // namespace talvoren::app

#pragma once

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "desktop/batch_save.h"
#include "gui/handles.h"
#include "gui/mailbox.h"

namespace talvoren::app {

// A draft to save in a batch: its name (the file's name), its folder, and for another timeline of
// a project its id.
struct BatchDraft {
  std::string name;
  std::string path;
  std::string timelineId;
};

// Saves drafts one after the other on a thread of its own, which is handed everything it needs
// when it starts and touches no window. Progress and the end are posted to the user-interface
// thread, where `onProgress` and `onFinished` run. Drafts that give no rows are named, with the
// reason, in a report file in the save folder, and so are files left for the edits they hold. The
// owner going asks the thread to stop, which it does between two drafts (each file is written whole
// or not at all), and waits for it.
class DraftBatchSave {
 public:
  // For tests: runs on the thread before each draft, with the draft's index and the stop event.
  using Probe = std::function<void(size_t index, HANDLE stop)>;

  DraftBatchSave(BatchTarget target, std::vector<BatchDraft> drafts,
                 std::function<void(size_t done, size_t total)> onProgress,
                 std::function<void(const BatchOutcome&)> onFinished);
  DraftBatchSave(const DraftBatchSave&) = delete;
  DraftBatchSave& operator=(const DraftBatchSave&) = delete;
  ~DraftBatchSave();

  // Signalled on the user-interface thread once `onFinished` has run.
  HANDLE finished() const { return finished_.get(); }
  bool running() const { return !ended_; }
  // Drafts saved so far, of all it was handed.
  size_t done() const { return done_; }
  size_t total() const { return drafts_.size(); }

 private:
  void save(const Probe& probe);  // the thread's body
  bool stopRequested() const { return WaitForSingleObject(stop_.get(), 0) == WAIT_OBJECT_0; }
  void saveOne(const BatchDraft& draft, BatchOutcome& outcome, std::vector<std::string>& report);
  void writeReport(const std::vector<std::string>& report, BatchOutcome& outcome);
  void takeMail();

  BatchTarget target_;
  std::vector<BatchDraft> drafts_;
  std::function<void(size_t, size_t)> onProgress_;
  std::function<void(const BatchOutcome&)> onFinished_;
  std::atomic<size_t> done_ = 0;
  std::atomic<bool> ended_ = false;
  std::mutex mutex_;
  BatchOutcome outcome_;
  std::exception_ptr failure_;
  bool reported_ = false;  // the user-interface thread's own
  std::set<std::string> claimed_;  // the thread's own: the files this batch wrote
  gui::OwnedHandle stop_;
  gui::OwnedHandle finished_;
  gui::Mailbox mailbox_;
  std::thread thread_;
};

// The probe a new batch calls: none, unless a test has put one here.
DraftBatchSave::Probe& batchSaveProbe();

}  // namespace talvoren::app

#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "drafts/draft_facts.h"

namespace talvoren {

// The words of the text materials' contents, found while the draft is still being read. The
// reader hands over each material's content as it passes it, and the words of each batch of
// contents are found by whichever thread has time: a helper thread, once its own part of the
// draft is read, and the reader, once it has read the whole draft.
class ContentWords {
 public:
  // The reader's side. A content is given as its place in the text, quotes and all (a JSON
  // string the reader has checked), or as an empty view for a material without one.
  void add(std::string_view content);
  // The list of materials begins again (the draft repeats the member): the contents added so far
  // are not the draft's.
  void restart();
  // Finds the words of the batches no one has taken, waits for those the helper has, and gives
  // each material added since the last restart its words, in order.
  void finish(std::vector<TextMaterialFacts>& texts);
  // The reader wants no words after all (the draft is not read through): the helper stops.
  void abandon();

  // The helper's side: finds the words of batches as they are handed over, until the reader
  // finishes or abandons and none are left. It never throws: a batch it cannot do is given back.
  void help() noexcept;

 private:
  static constexpr std::size_t kBatchSize = 256;

  struct Batch {
    std::vector<std::string_view> contents;
    std::vector<std::string> words;
  };

  void handOver();
  // Finds the words of batches while any is there to take. The helper also waits for batches yet
  // to come, until the reader closes, and gives back a batch it cannot finish.
  void findWords(bool asHelper);
  // The next batch to find words for, taken; null when there is none. Called under the lock.
  Batch* take();

  // The reader's own.
  std::vector<std::string_view> filling_;  // the batch being filled
  std::size_t added_ = 0;                  // contents added, all told
  std::size_t liveFrom_ = 0;               // the first of the draft's own list

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Batch>> batches_;  // handed over, each of kBatchSize but the last
  std::size_t nextToTake_ = 0;
  std::vector<Batch*> givenBack_;  // taken by the helper, which could not finish them
  std::size_t found_ = 0;          // batches whose words are found
  bool closed_ = false;            // no more batches will come
  bool abandoned_ = false;
};

}  // namespace talvoren

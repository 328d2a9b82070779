#include "drafts/content_words.h"

#include <algorithm>

#include "drafts/subtitle_text.h"
#include "json/json_scanner.h"
#include "json/json_view.h"

namespace talvoren {
namespace {

// What a thread keeps across the contents it reads, so that it allocates once.
struct WordsScratch {
  std::string content;
  JsonScratch json;
};

// The contents were read long before their words are found, and are out of the processor's
// caches by then: one a few places on is asked for while this one is read.
constexpr std::size_t kFetchedAhead = 3;

void fetchAhead(std::string_view content) {
  constexpr std::size_t kLine = 64;
  constexpr std::size_t kMostLines = 16;
  const std::size_t lines = std::min(content.size() / kLine + 1, kMostLines);
  for (std::size_t line = 0; line < lines; ++line) {
    __builtin_prefetch(content.data() + line * kLine);
  }
}

std::string wordsOf(std::string_view place, WordsScratch& scratch) {
  scratch.content.clear();
  // The reader has checked the string: decoding it cannot fail.
  if (!place.empty()) JsonScanner(place).readString(scratch.content);
  return subtitleText(scratch.content, scratch.json);
}

}  // namespace

void ContentWords::add(std::string_view content) {
  filling_.push_back(content);
  ++added_;
  if (filling_.size() == kBatchSize) handOver();
}

void ContentWords::restart() {
  liveFrom_ = added_;
}

void ContentWords::handOver() {
  if (filling_.empty()) return;
  auto batch = std::make_unique<Batch>();
  batch->contents.swap(filling_);
  filling_.reserve(kBatchSize);
  std::lock_guard lock(mutex_);
  batches_.push_back(std::move(batch));
  changed_.notify_all();
}

ContentWords::Batch* ContentWords::take() {
  if (abandoned_) return nullptr;
  if (!givenBack_.empty()) {
    Batch* batch = givenBack_.back();
    givenBack_.pop_back();
    return batch;
  }
  return nextToTake_ < batches_.size() ? batches_[nextToTake_++].get() : nullptr;
}

void ContentWords::findWords(bool asHelper) {
  WordsScratch scratch;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (asHelper) {
      changed_.wait(lock, [&] {
        return abandoned_ || closed_ || !givenBack_.empty() || nextToTake_ < batches_.size();
      });
    }
    Batch* batch = take();
    if (!batch) return;
    lock.unlock();
    try {
      batch->words.clear();
      batch->words.reserve(batch->contents.size());
      const std::vector<std::string_view>& contents = batch->contents;
      for (std::size_t k = 0; k < contents.size(); ++k) {
        if (k + kFetchedAhead < contents.size()) fetchAhead(contents[k + kFetchedAhead]);
        batch->words.push_back(wordsOf(contents[k], scratch));
      }
    } catch (...) {
      if (!asHelper) throw;
      // Out of memory, most likely: the batch goes back to the reader, which finds its words
      // itself or fails with the reason.
      lock.lock();
      givenBack_.push_back(batch);
      changed_.notify_all();
      return;
    }
    lock.lock();
    ++found_;
    changed_.notify_all();
  }
}

void ContentWords::help() noexcept {
  try {
    findWords(true);
  } catch (...) {
    // Nothing in hand: the reader finds the words of whatever is left.
  }
}

void ContentWords::finish(std::vector<TextMaterialFacts>& texts) {
  handOver();
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }
  for (;;) {
    findWords(false);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return found_ == batches_.size() || !givenBack_.empty(); });
    if (found_ == batches_.size()) break;
  }
  const std::size_t count = std::min(texts.size(), added_ - liveFrom_);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t index = liveFrom_ + k;
    texts[k].words = std::move(batches_[index / kBatchSize]->words[index % kBatchSize]);
  }
}

void ContentWords::abandon() {
  std::lock_guard lock(mutex_);
  closed_ = abandoned_ = true;
  changed_.notify_all();
}

}  // namespace talvoren

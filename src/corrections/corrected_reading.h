#pragma once

#include <string>

#include "corrections/correction_store.h"
#include "drafts/draft_reading.h"

namespace talvoren {

class JsonDocument;

// A draft read with the corrections kept for it applied: what the table shows, what every save
// writes, in the program and in the extractor alike.
struct CorrectedReading {
  DraftReading reading;
  DraftIdentity identity;
  std::string timelineId;
  KeptCorrections kept;        // every timeline's, as the store holds them
  AppliedCorrections applied;  // to this reading's rows
  // A corrections file that could not be taken was set aside under this name, for this reason.
  std::string setAsideAs;
  std::string setAsideReason;
};

// The identity of the draft in `folder` (its trailing separators dropped) as `reading` read it.
DraftIdentity draftIdentityOf(const std::string& folder, const DraftReading& reading);

// Applies the corrections the store keeps for the draft's timeline to a reading's rows.
CorrectedReading withKeptCorrections(DraftReading reading, const std::string& folder,
                                     const std::string& timelineId, const CorrectionStore& store);

// Reads the draft (see readDraftTimeline) and applies its kept corrections.
CorrectedReading readCorrectedDraft(const std::string& folder, const std::string& timelineId,
                                    JsonDocument& document, const CorrectionStore& store);

}  // namespace talvoren

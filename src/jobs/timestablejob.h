#pragma once

namespace vello {

struct JobInputs;

// Option 48 runs its own job: asks for N, prints the page, ends the document.
// A cancelled or empty answer prints nothing; text that is no number gets
// "Verkeerde invoer...." and prints nothing either.
void RekenTafels(JobInputs &in);

// The preview page: the table of 7.
void previewRekenTafels(JobInputs &in);

} // namespace vello

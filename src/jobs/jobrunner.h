#pragma once

#include "jobs/printjob.h"

namespace vello {

// Who answers what a job asks before it draws.
enum class Answers {
    Ask,      // the option's preparation runs: dialogs, input boxes, its checks
    Given,    // the answers are in the state (a preview has asked them); an own
              // job answers from inputs.replay where given
    Examples, // example answers, nothing asked: the page miniature
};

enum class JobResult {
    Released,    // the job ran and released its document (which may hold no page)
    Ended,       // cancelled, or refused with a message
    Unavailable, // no such option
};

// The preparation alone: the option's dialogs and checks, asked on the state
// the inputs carry. Released means the job may run.
JobResult prepareJob(JobInputs &inputs);

// The one job runner behind OK, the preview, save-as-PDF, the miniature and the
// command line: preparation, picture check, reset, layout and release on
// inputs.dev, whatever its target. The red progress bar runs only when
// inputs.bar is set, the printer's job on the main window.
JobResult runJob(JobInputs &inputs, Answers answers);

// The answers a miniature draws with where the job would ask: a sample
// address, the default price.
void fillExampleAnswers(MainState &state);

} // namespace vello

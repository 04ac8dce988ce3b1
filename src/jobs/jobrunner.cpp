#include "jobs/jobrunner.h"

#include "jobs/mainstate.h"
#include "output/pagedevice.h"
#include "output/prompts.h"

namespace vello {

void fillExampleAnswers(MainState &state)
{
    state.adresRegels = {QStringLiteral("Naam"), QStringLiteral("Straat 1"),
                         QStringLiteral("1234 AB  Plaats"), QString(), QString()};
    state.prijsTekst = QStringLiteral("€ 0.80");
    state.zegelsAkkoord = true;
}

JobResult prepareJob(JobInputs &inputs)
{
    const int option = inputs.state.optie;
    // Every option of the scroll bar has a row; nothing else reaches here.
    const DispatchEntry *entry = dispatchEntry(option);
    if (!entry)
        return JobResult::Unavailable;
    if (entry->prepare && !entry->prepare(inputs))
        return JobResult::Ended;
    return JobResult::Released;
}

JobResult runJob(JobInputs &inputs, Answers answers)
{
    const int option = inputs.state.optie;
    if (option == 0)
        return JobResult::Ended;

    if (answers == Answers::Examples) {
        const DispatchEntry *entry = dispatchEntry(option);
        void (*draw)(JobInputs &) = nullptr;
        if (entry)
            draw = entry->preview ? entry->preview : entry->layout;
        if (!draw)
            return JobResult::Unavailable;
        fillExampleAnswers(inputs.state);
        beginJob(inputs.dev, option);
        draw(inputs);
        finishJob(inputs.dev, inputs.bar);
        return JobResult::Released;
    }

    if (answers == Answers::Ask) {
        const JobResult prepared = prepareJob(inputs);
        if (prepared != JobResult::Released)
            return prepared;
    }
    const DispatchEntry *entry = dispatchEntry(option);
    if (!entry)
        return JobResult::Unavailable;
    // An own job asks its own questions and releases its own document on
    // whatever device it is given.
    if (entry->ownJob) {
        entry->ownJob(inputs);
        return JobResult::Released;
    }
    if (entry->needsPicture && !inputs.state.fotoGeladen) {
        prompts().message(kErrorPrintTitle, refusalMessage(*entry), PromptIcon::Error);
        return JobResult::Ended;
    }

    beginJob(inputs.dev, option);
    if (entry->layout)
        entry->layout(inputs);
    finishJob(inputs.dev, inputs.bar);
    return JobResult::Released;
}

} // namespace vello
